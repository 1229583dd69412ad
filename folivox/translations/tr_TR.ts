<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>BarcodeModule</name>
    <message>
        <source>条码</source>
        <translation>Barkod</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Barkod okuma: tek veya birden çok kod, çok sayıda çıktı biçimi</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Manuel çekim</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Otomatik çekim</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Zamanlı çekim</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Tek kod</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Çoklu kod</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Web adresini aç</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Kırpma yok</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Otomatik kırpma</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Otomatik kırpma (çoklu)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Özel</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Özel (dikdörtgen)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Orijinal görüntü</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Gri tonlama</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Siyah beyaz</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Siyah beyaz (mühürler korunur)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (görüntü)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Metin</translation>
    </message>
    <message>
        <source>Text+JPG</source>
        <translation>Metin + JPG</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Excel+JPG</source>
        <translation>Excel + JPG</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Sıra numarası</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Tarih ve saat</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sonek yok</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Barkod içeriği</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Çekim modu</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Çekim aralığı</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Kod tarama modu</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Kırpma seçimi</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Çıktı efekti</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Çıktı biçimi</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Adlandırma yöntemi</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Ad öneki</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Önek girin</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Başlat</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>Barkod okuma kullanılamıyor</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Kameradan görüntü alınamıyor</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Barkod bulunamadı</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Barkod listesi yazılamıyor: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Barkod veya web adresi bulunamadı</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Sayfa Alanını Ayarla</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Köşeleri ve kitap sırtını ayarlamak için noktaları, sayfa kenarlarını ayarlamak için kareleri sürükleyin; bir kareye çift tıklayınca o kenar düzleşir. Tekerlekle yakınlaştırın, orta tuş veya Boşluk tuşu basılıyken sürükleyerek kaydırın; Ctrl+Z geri al, Ctrl+Y yinele, Ctrl+0 pencereye sığdır, Ctrl+R alanı sıfırla.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>Otomatik algılama başarısız oldu; bu elle yerleştirilen bir referans çerçevesidir. Lütfen çerçeveyi gerçek kâğıt kenarlarıyla hizalayın.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>Sayfaların bir kısmı fotoğrafın dışında; yalnızca görünen alan onaylanabilir.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Sayfa kenarları</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Resim alanları</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Seçili resim alanını sil</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Otomatik algılamaya dön</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Sayfa kenarlarını ayarlamak için kareleri sürükleyin; bir kareye çift tıklayınca o kenar düzleşir</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Resim alanları: kutu eklemek için boş bir yerde sürükleyin, taşımak için kutunun içinde, biçimini değiştirmek için köşelerinden sürükleyin; Delete kutuyu siler; Ctrl+Z geri al, Ctrl+Y yinele.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>İptal, orijinali koru</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Bu kenarları kullan</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Geçerli sayfa kenarlarını onayla ve işle</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Kenarlar kullanıcı tarafından onaylandı; lütfen sayfa kenarlarının ve metnin eksiksiz olduğunu kontrol edin.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Köşeler fotoğrafın içinde olmalı; birbirini kesmemeli veya üst üste binmemelidir.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>Fiziksel sayfa kenarları geçersiz veya kesintili; lütfen köşeleri, eğrileri ve kitap sırtını ayarlayın.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Lütfen kitap sırtı kontrol noktalarını fotoğrafın içinde tutun.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>Kitap sırtı sol ve sağ sayfalar arasında kesintisiz uzanmalı; geri dönmemeli veya kesişmemelidir.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>Bir eğri fotoğrafın dışına çıkıyor veya başka bir eğriyle kesişiyor; lütfen sayfa kenarı eğrilerini ve kitap sırtını ayarlayın.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Kitap</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Kitap tarama, sayfa ayırma desteğiyle</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Metin satırları iyileştiriliyor, lütfen bekleyin…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Kitap sırtı ve sayfa kenarları düzeltiliyor…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Düzleştirilmiş görüntü oluşturuluyor…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Siyah beyaz görüntü oluşturuluyor…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Sayfa yüzeyi düzleştiriliyor…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Metin satırları düzeltiliyor…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Sayfayı tutan parmaklar aranıyor ve siliniyor…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Sayfa alanı analiz ediliyor…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>Resimli sayfalar için iki sayfalık alanı ayarlayın. Orijinal fotoğraf korundu.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>Kitap tarama modelleri kullanılamıyor. Orijinal fotoğraf korundu.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>Sayfa görüntüsü okunamıyor. Orijinal fotoğraf korundu.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Sayfa işleme denetimden geçemedi. Orijinal fotoğraf korundu. Lütfen sayfa alanını veya düzeni kontrol edin.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Sayfalar algılanıyor ve düzleştiriliyor…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Sayfa işleme iptal edildi. Orijinal fotoğraf korundu.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Sayfa işleme zaman aşımına uğradı. Orijinal fotoğraf korundu.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Sayfalar düzleştirildi</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Sayfalar düzleştirildi. Lütfen resim alanlarını ve çevrelerindeki metni kontrol edin.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>Geometri düzeltildi ancak yüzey düzleştirilemedi. Lütfen sonucu kontrol edin.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>Görünen sayfalar düzleştirildi. Kâğıdın bir kısmı fotoğrafın dışında; lütfen sayfa kenarlarının ve içeriğin eksiksiz olduğunu kontrol edin.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Düzleştirildi. Lütfen sayfa kenarlarına ve kitap sırtına yakın içeriği kontrol edin.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>Sayfa işleme çok uzun sürdüğü için durduruldu; orijinal fotoğraf korundu. Sayfa alanını ayarlayıp yeniden deneyebilirsiniz.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>Sayfa kenarı metni kesiyor olabilir; orijinal fotoğraf korundu. Lütfen sayfa kenarını dışarı doğru taşıyıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>Sayfa fotoğrafın kenarına çok yakın, bu yüzden metnin kesilmediği doğrulanamıyor; orijinal fotoğraf korundu. Lütfen kitabın tamamını görüntü alanına alın veya sayfa alanını ayarlayıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>Sayfa işleme tamamlanmadı; orijinal fotoğraf korundu. Alanı kontrol edip elle ayarladıktan sonra yeniden deneyebilirsiniz.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>Görüntü boş</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Sayfa işleme başarısız oldu; orijinal fotoğraf korundu.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>Fotoğrafta açık bir kitap bulunamadı. Orijinal fotoğraf saklandı. Açık kitabı tamamen görüntüye yerleştirip yeniden deneyin.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Tek sayfa tara</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Çoklu sayfa tara</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Tek sayfa</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Çift sayfa, soldan sağa</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Çift sayfa, sağdan sola</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Birleşik çift sayfa</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Otomatik (ana sayfa)</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Sol sayfa</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Sağ sayfa</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Ayrıntılı</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standart</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (görüntü)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Metin (OCR)</translation>
    </message>
    <message>
        <source>Excel(OCR)</source>
        <translation>Excel (OCR)</translation>
    </message>
    <message>
        <source>Word(OCR)</source>
        <translation>Word (OCR)</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>İşleniyor…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Başlat</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Kitap fotoğrafı aç</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Görüntüler (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Çekim modu</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Çekim aralığı</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Tarama modu</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Sayfa modu</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>Tek sayfa, açık kitaptan yalnızca seçilen sayfayı kaydeder; çift sayfa soldan sağa önce sol, sonra sağ sayfayı, sağdan sola önce sağ, sonra sol sayfayı kaydeder; birleşik çift sayfa tek bir yatay görüntü kaydeder.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Tutulacak sayfa</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>Otomatik, eksiksiz olan ve görüntünün çoğunu kaplayan sayfayı tercih eder; iki sayfa birbirine yakınsa ilk seferde sol sayfa alınır ve taramadan sonra seçilen taraf korunur. Yeniden karar verilmesi için Otomatik&apos;i tekrar seçin.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Sol/sağ sayfayı değiştir</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Çıktı efekti</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Siyah beyaz kalitesi</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Resimlerde gri tonları koru</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>İşaretliyken metin siyah beyaz olur, fotoğraflar ve resimler ise ton ayrıntılarını korur. İşaret kaldırılınca fotoğraflar ve resimler de tamamen siyah beyaz olur.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Sayfayı tutan parmakları sil</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Yalnızca sayfanın boş kenarlarındaki parmaklar düzeltilir; metnin, resimlerin veya mühürlerin üzerindeki parmaklar olduğu gibi bırakılır.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Çıktı biçimi</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>İnce siyah beyaz metin için kayıpsız olan PNG veya PDF&apos;yi seçin. JPG metin kenarlarını bulanıklaştırır.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Tanıma dili</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Adlandırma yöntemi</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Ad öneki</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Önek girin</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Sayfa alanını ayarla</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Geçerli görüntüyü çeker; ardından sayfa kenarlarını ve kitap sırtını sürükleyip işleyin</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Kitap fotoğrafı aç…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Dışa aktar</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Metin ve arka plan siyah beyaz olur; algılanan kırmızı ve mavi mühürler rengini korur.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Çizgi kenarlarını daha ayrıntılı korur; görüntü boyutu daha büyüktür.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Görüntü boyutu daha küçüktür; görüntülemesi ve paylaşması kolaydır.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Geçerli sayfa: sayfaların algılanması bekleniyor</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Geçerli sayfa: seçilen sayfa bulunamadı</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Geçerli sayfa: yalnızca bir sayfa var</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>sağ sayfa</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>sol sayfa</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (manuel)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (korundu)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (otomatik)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Geçerli sayfa: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera başlatılmadı</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Görüntü alınamıyor</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Orijinal fotoğraf kaydedilemiyor. Lütfen kaydetme klasörünü veya disk alanını kontrol edin.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Sayfa işleme başarısız oldu; tarama sonucu oluşturulmadı. %1
Orijinal fotoğrafın konumu: %2; elle işlemek için “Sayfa alanını ayarla” düğmesine tıklayın.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Sayfa işleme tamamlanmadı: %1
Orijinal fotoğraf: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>%1 sayfa kaydetme klasörüne yazılamadı ve listeye eklenmedi: %2
Boş alanı ve yazma iznini kontrol edin; orijinal fotoğrafın konumu: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Sayfa işleme durduruldu: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Sayfa işleme iptal edildi. Orijinal fotoğraf korundu.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>Sayfalar kaydetme klasörüne yazılamadı.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Görüntü işlenirken veya kaydedilirken bir hata oluştu.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>Önbellekteki %1 sayfa okunamıyor ve dışa aktarılmadı.</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Kitap fotoğrafı açılamıyor: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Kaydetme başarısız: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>Seçilen sayfa bulunamadı. Lütfen konumu ayarlayın veya yeniden otomatik sayfa seçimine geçin.</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>Kaydedilen sayfa kenarları ve işleme seçenekleri yüklendi; ayarlayıp yeniden işleyebilirsiniz.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>Seçilen sayfa bulunamadı; orijinal fotoğraf korundu. Lütfen seçilen sayfayı görüntü alanına alın veya yeniden otomatik sayfa seçimine geçin.</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>İki sayfayı birleştirmek için yeterli bellek yok; orijinal fotoğraf korundu. Lütfen diğer programları kapatıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>Sayfa algılama kullanılamıyor; sayfa alanı ayarlanamaz.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Sayfa alanı algılanıyor…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>İptal edildi; orijinal fotoğraf değiştirilmedi</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>Son tarama tamamlanmadı. Fotoğrafı şurada saklanıyor: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Tarama durduruldu. Orijinal fotoğraf saklandı: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Sola döndür</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Sağa döndür</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Yukarı taşı</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Aşağı taşı</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Önbellekteki bu sayfa bozuk ve okunamıyor; dışa aktarılmayacak.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Okunamıyor</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>Çekilen görüntü önbellek klasörüne (%1) yazılamadı.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Önbellekteki bu görüntü silinsin mi?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Parlaklık</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Doygunluk</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Keskinlik</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Kazanç</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gama</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Renk tonu</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Beyaz dengesi modu</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Otomatik beyaz dengesi</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Manuel beyaz dengesi</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Renk sıcaklığı</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>LED parlaklığı</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Pozlama modu</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Pozlama süresi</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Odak modu</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Otomatik odak (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Manuel odak (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Odak mesafesi</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Arka ışık telafisi</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Şebeke frekansı</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>50 Hz</source>
        <translation>50 Hz</translation>
    </message>
    <message>
        <source>60 Hz</source>
        <translation>60 Hz</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Yakınlaştırma</translation>
    </message>
    <message>
        <source>光圈</source>
        <translation>Diyafram</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Yatay dönüş</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Dikey dönüş</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Döndürme</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Görüntü</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Kamera denetimi</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Cihaz</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Özellikler</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Kamera özellikleri</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>Kameranın bağlantısı kesildi; özellikleri artık değiştirilemez</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Bu kamera odak mesafesini ayarlayamıyor</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Varsayılana dön</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Pil</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>Kamera bu ayarı kabul etmedi; geçerli değeri yeniden gösteriliyor</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Varsayılanlar geri yüklenemedi. Lütfen yeniden deneyin</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Bazı kamera özellikleri okunamadı</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Kamera özellikleri okunamıyor</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Anladım</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Kamera erişimine izin verilmedi. Ayarlardaki “Sistem izinleri” bölümünden izin verin</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>Giriş görüntüsü boş</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>İşleniyor...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Kırpılıyor...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Kırpma kenarları güvenli biçimde düzeltilemiyor. Kırpma alanını ayarlayıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Efekt uygulanıyor...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Tamamlandı</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>“Siyah beyaz (mühürler korunur)” için mühür algılama model dosyası seal_detector.onnx gerekiyor; dosya bulunamadı, görüntü kaydedilmedi.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>“Gri tonlama” için görüntü koruma model dosyası seal_detector.onnx gerekiyor; dosya bulunamadı, görüntü kaydedilmedi.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Görüntü efekti uygulanamadı. Model dosyalarını kontrol edip yeniden deneyin.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Ara...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Dil seçin</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>%1 dil seçildi</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Giriş izleme</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>İzin isteniyor…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>İzin verildi</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Henüz istenmedi</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>İzin verilmedi</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Sistem veya kuruluşunuz tarafından kısıtlandı</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Sistem tarafından yönetiliyor</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Bilinmiyor</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Destekleniyor</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Algılandı, henüz desteklenmiyor</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Algılandı, VID/PID okunamıyor</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Diğer video cihazı</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (doğrulandı)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Diğer</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Bilinmiyor</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Uygulama: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>İşletim sistemi: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Çekirdek: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Mimari: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>%1 izni: %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Cihazlar hâlâ listeleniyor</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Tanılama kullanılamıyor</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Cihaz tanılama kullanılamıyor, hata kodu: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Bağlı cihaz bulunamadı</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>Toplam %1</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>Gösterilen: %1 / %2</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Adsız cihaz</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Kullanılamıyor</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>Cihaz kimliği kısaltıldı</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>SDK tarafından destekleniyor (yine de açılamayabilir)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Cihaz tanılama</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Bu sistemi ve bağlı video cihazlarını denetler. Bir cihaz takıldığında veya çıkarıldığında kendiliğinden güncellenir.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Sistem özeti</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Bu bilgisayara bağlı cihazlar</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Cihaz</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Bağlantı</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Cihaz bilgilerini kopyala</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Tanılamayı dışa aktar</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Cihaz bilgileri kopyalandı</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>ZIP dosyaları (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Tanılama paketi dışa aktarılıyor…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Dışa aktarıldı:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Tanılama için geçici klasör oluşturulamıyor</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Tanılama özeti yazılamıyor</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Günlükler kopyalanamıyor</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Çökme dosyaları kopyalanamıyor</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Tanılama arşivi oluşturulamıyor</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Hedef dosya yazılamıyor</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Tanılama arşivi kaydedilemiyor</translation>
    </message>
</context>
<context>
    <name>DocumentModule</name>
    <message>
        <source>文档</source>
        <translation>Belge</translation>
    </message>
    <message>
        <source>扫描文档，支持自动裁剪、多页扫描、证件扫描</source>
        <translation>Belge tarama; otomatik kırpma, çoklu sayfa ve kimlik kartı desteğiyle</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Tek sayfa tara</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Çoklu sayfa tara</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Kimlik kartı tara</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Ön ve arka yüz, yan yana</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Ön ve arka yüz, alt alta</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (görüntü)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Metin (OCR)</translation>
    </message>
    <message>
        <source>Excel(OCR)</source>
        <translation>Excel (OCR)</translation>
    </message>
    <message>
        <source>Word(OCR)</source>
        <translation>Word (OCR)</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Başlat</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Çekim modu</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Çekim aralığı</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Tarama modu</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Kırpma seçimi</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Çıktı efekti</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Çıktı biçimi</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Tanıma dili</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Adlandırma yöntemi</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Ad öneki</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Önek girin</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Dışa aktar</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Görüntü kaydedilemedi</translation>
    </message>
</context>
<context>
    <name>FocusPopup</name>
    <message>
        <source>自动对焦</source>
        <translation>Otomatik odak</translation>
    </message>
    <message>
        <source>手动对焦</source>
        <translation>Manuel odak</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Yakın</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Uzak</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Simge durumuna küçült</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Ekranı kapla</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Önceki boyut</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Sonraki</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Atla</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Geçersiz dosya adı: ad boş olamaz ve &quot;/&quot;, &quot;\&quot; veya &quot;..&quot; içeremez</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Filigran ekleniyor...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Görüntü dönüştürülemedi</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Filigran eklendi</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Görüntü efekti uygulanamadı. Model dosyalarını kontrol edip yeniden deneyin.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Gri tonlamaya dönüştürülüyor...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Gri tonlamaya dönüştürüldü</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Görüntü döndürülüyor...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Döndürüldü</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Görüntü kırpılıyor...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Kırpma kenarları güvenli biçimde düzeltilemiyor. Kırpma alanını ayarlayıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Kırpıldı</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Belge kenarları algılanıyor...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Algılama tamamlandı</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Geçersiz görüntü veya yol</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Görüntü kaydediliyor...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Kaydetme başarısız, hata kodu: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Kaydedildi</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Otomatik kırpılıyor...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Kırpılıyor...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>Giriş görüntüsü boş</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Döndürülüyor...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Efekt uygulanıyor...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Tamamlandı</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Fotoğraf çekin ve JPG, PNG veya BMP görüntüsü olarak kaydedin</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Belgeleri tarayın ve görüntü ya da PDF belgesi olarak kaydedin</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Barkodları okuyun; ayarlara göre görüntüleri kaydedin veya kodları dışa aktarın</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Beyaz tahta işaretlemeli canlı görüntü; işaretlenmiş görüntüleri kaydedin</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Kitapları tarayın; ayarlara göre görüntü veya belge olarak kaydedin</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Rehber: bu ipuçlarını yeniden gösterir</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Arayüz dilini değiştirir</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Ayarlar; ayarları ve günlükleri dışa aktarma</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Kamerayı, çözünürlüğünü ve görüntü ayarlarını seçin</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Önizlemeyi döndürün, yakınlaştırın ve uzaklaştırın</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Çekim modunu, kırpma modunu, çıktı biçimini ve daha fazlasını seçin</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Fotoğraf</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Belge</translation>
    </message>
    <message>
        <source>条码</source>
        <translation>Barkod</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Beyaz tahta</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Kitap tarama</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Yardım</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Rehber</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Kitap</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Çözünürlük</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Wi-Fi kameralar</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Seç</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Filigran</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Odak</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Sola döndür</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Sağa döndür</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Uzaklaştır</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Yakınlaştır</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Tam ekrandan çık</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Tam ekran</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Seçileni sil</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Seçimi kaldır</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Tümünü seç</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Dondur</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Kalem boyutu</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Renk</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Taşı</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Dikdörtgen</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Çizgi</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Kurşun kalem</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Metin</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Silgi</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Temizle</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Koyu</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Güncellemeleri denetle</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Dışa aktar</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Günlükler ve tanılama</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Renk seçin</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Silmeyi onayla</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Bu görüntü silinsin mi?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Dosya silinemiyor: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Seçili görüntü silinsin mi?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Seçili %1 görüntü silinsin mi?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Silinemeyen dosyalar: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Önbellekteki seçili görüntüler silinsin mi?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Kaydetme klasörünü seçin</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Bilinmiyor</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>%1 ayarları
(geliştiriliyor...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Çevrimiçi yardım sayfası ayarlanmamış. Temel adımları öğrenmek için “Rehber” düğmesine tıklayın.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Yardım sayfası açılamıyor: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Gerçek boyut</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Pencereye sığdır</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Kamera izni bekleniyor…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Kamera sistem veya kuruluşunuz tarafından kısıtlanmış</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Kamera erişimine izin verilmedi. Ayarlardaki “Sistem izinleri” bölümünden izin verin</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Kameralar aranıyor...
Uzun süre bir şey olmazsa başka bir USB bağlantı noktası deneyin veya kamerayı yeniden başlatın</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Kamera bulunamadı
Bir belge kamerası bağlayın veya USB kablosunu kontrol edin</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>Kameranın bağlantısı kesildi
Lütfen kamerayı yeniden bağlayın</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopyala</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Yeniden adlandır</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Seçileni sil</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>Görüntü verisi geçersiz</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Geçici dosya oluşturulamıyor</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Dosya artık yok, yeniden adlandırılamaz</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Geçersiz dosya adı</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Bu adda bir dosya zaten var</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Yeniden adlandırma başarısız</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Güncelleme başarısız: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>En son sürümü kullanıyorsunuz</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Güncelleme hazırlanıyor...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Wi-Fi kamera bağlandı: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Kamera bağlandı: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Wi-Fi kameranın bağlantısı kesildi: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Kameranın bağlantısı kesildi: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Gerekli model dosyası: seal_detector.onnx (resim ve mühür algılama); dosya yoksa çekim başarısız olur, nedeni bildirilir ve görüntü kaydedilmez.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>Görüntü kaydedilemedi; geçici olarak saklandı, bir sonraki çekimde yeniden kaydedilecek.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>Görüntü kaydedilemedi ve geçici olarak da saklanamadı.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Metin tanınamadı</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Çıktı dosyası boş</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>Tanınan metin seçilen OCR diliyle eşleşmiyor</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Oluşturulan Word/Excel dosyası geçersiz</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Çıktı dosyası okunamıyor</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Dışa aktarılan dosya doğrulamadan geçemedi</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Dosya adı öneki yol ayırıcısı veya “..” içeremez: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>Görüntü boş, kaydedilemiyor</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Kaydetme klasörü ayarlanmamış</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Klasör oluşturulamıyor: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Kaydetme başarısız: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Kaydetme başarısız: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Kaydedilecek görüntü yok</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>PDF oluşturulamıyor: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Dışa aktarılacak görüntü yok</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Önce bir OCR dili seçin</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Excel dışa aktarma başarısız: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>OCR dışa aktarma başarısız. Kaydetme klasörünün izinlerini, boş disk alanını ve OCR&apos;nin kullanılabilir olup olmadığını kontrol edin</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>OCR dışa aktarma sonucu geçersiz: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>OCR başarısız: %1. Hiçbir dosya kaydedilmedi</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>OCR Word son işleme sonucu geçersiz: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>OCR ile Word oluşturma başarısız: %1. Hiçbir dosya kaydedilmedi</translation>
    </message>
</context>
<context>
    <name>PhotoModule</name>
    <message>
        <source>拍照</source>
        <translation>Fotoğraf</translation>
    </message>
    <message>
        <source>快速拍照，支持倒计时和连续拍照</source>
        <translation>Hızlı fotoğraf; geri sayım ve sürekli çekim desteğiyle</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Çek</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Başlat</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Çekim modu</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Çekim aralığı</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Kırpma seçimi</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Çıktı efekti</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Çıktı biçimi</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Adlandırma yöntemi</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Ad öneki</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Önek girin</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Kaydetme klasörünü seçin</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera başlatılmadı</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Görüntü alınamıyor</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Görüntü kaydedilemedi</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Geçerli bir görüntü oluşturulmadı</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Resim alanları fotoğrafın içinde olmalı, köşeleri kesişmemeli ve en fazla 64 alan olabilir.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Güncelleme hazırlanamadı</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Zaten kayıt yapılıyor</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Geçersiz video çözünürlüğü: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Kaydedici oluşturulamıyor</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Kayıt başlatılamıyor</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Kaydetme başarısız. Lütfen yeniden deneyin.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Yalnızca bir pedala basın; aynı anda başka bir tuşa basmayın.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Bırak</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Onayla</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Bas, bırak, onayla</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>Bu platformda ayak pedalı henüz eşleştirilemiyor</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>Giriş dinleme kullanılamıyor. Uygulamayı yeniden başlatıp tekrar deneyin</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Eşleştirilmedi</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Bağlı değil. Pedalı takın; bağlantı noktasını değiştirdiyseniz pedalı yeniden tanıtmanız gerekebilir</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>Pedal başka bir cihazdan ayırt edilemiyor. Pedalı yeniden tanıtın</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Bağlı</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Devre dışı</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Giriş izlemeye izin verin, ardından geri dönüp yeniden deneyin</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Önce pedalı bırakın, ardından taramak için basın</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Ayak pedalı</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>Pedal eşleştirildikten sonra pedala basarak tarama yapabilirsiniz.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Pedal eşleştirme</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Ayak pedalını etkinleştir</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>Pedal tanıtıldıktan sonra her basış geçerli modülde tarama yapar. Yalnızca ana pencere öndeyken ve görüntü işlenmiyorken çalışır.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Eşleştirilen cihaz</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Tetik tuşu</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Yeniden tanıt</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Pedalı tanıt</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Eşleşmeyi kaldır</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Ayak pedalını tanıt</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Pedala bir kez basıp bırakın. Tanıtma sırasında tarama yapılmaz.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>Basılması bekleniyor</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Bu pedalı kullan</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Tanındı</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Cihaz: %1
Tuş: %2
Bunun sizin pedalınız olduğunu kontrol edin.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Cihazın bağlantısı kesildi. Pedala yeniden basın.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Tanıtma zaman aşımına uğradı; eşleştirme değiştirilmedi. Lütfen yeniden deneyin.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Standart sıkıştırma</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Düşük sıkıştırma</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Yüksek sıkıştırma</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Görüntüler</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Ayak pedalı</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Sistem izinleri</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Cihaz tanılama</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Görüntü sıkıştırma</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Kitap tarama</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (görüntü)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (görüntü)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Orijinal fotoğrafları sakla</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Orijinal fotoğrafları sonradan yeniden işlemek için saklar; ek disk alanı kullanır.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Kırpma ve düzleştirme öncesindeki orijinal fotoğrafları kaydeder, böylece sayfalar yeniden ayarlanabilir; ek disk alanı kullanır. Sonraki taramalar için geçerlidir. Kapalıyken başarıyla kaydedilen sayfaların orijinalleri bir sonraki taramada veya çıkışta silinir; başarısız olan, iptal edilen veya tamamı dışa aktarılmamış taramaların orijinalleri saklanır. Orijinalleri silinen sayfalar yeniden ayarlanamaz.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Varsayılana dön</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>İzin bekleyen kameranın bağlantısı kesildi</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Kamera sistem veya kuruluşunuz tarafından kısıtlanmış</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Kamera erişimine izin verilmedi. Ayarlardaki “Sistem izinleri” bölümünden izin verin</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>İşleniyor...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Belge kamerası yazılım paketi</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Başlatılıyor…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Görüntüler: %1</translation>
    </message>
</context>
<context>
    <name>SystemPermissionPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>用于实时预览、拍照和录像</source>
        <translation>Canlı önizleme, fotoğraf ve video kaydı için</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Yalnızca ses kaydedilirken kullanılır</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Giriş izleme (ayak pedalı)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Ayak pedalını tanıtmak ve pedalla taramak için. macOS Sistem Ayarları&apos;nda izin verin; sistem isterse uygulamayı yeniden açın.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>İzin verildi</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Henüz istenmedi</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>İzin verilmedi</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Sistem veya kuruluşunuz tarafından kısıtlandı</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Sistem tarafından yönetiliyor</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Bilinmiyor</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>İzin isteniyor…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Erişim iste</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Sistem ayarlarını aç</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>İzin işlemi gerçekleştirilemedi. Lütfen daha sonra yeniden deneyin</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Yazılım güncelleme</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Güncellemeler denetleniyor...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Daha sonra</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Şimdi güncelle</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Geçerli sürüm: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>İptal et</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Yeni sürüm mevcut: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>Yeni sürüm yüklenebilir</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>İndiriliyor...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>İndiriliyor... (%1 MB)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>İndiriliyor... %%1</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Güncelleme uygulanıyor...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Güncelleme hazırlanıyor...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Güncelleniyor...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>Güncelleme hazır. Uygulamayı yeniden başlatın</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Güncelleme iptal edildi</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Tüm sayfayı doldur</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>Sol üst</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>Üst orta</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>Sağ üst</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Sol orta</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Sağ orta</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>Sol alt</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>Alt orta</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>Sağ alt</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Filigran yok</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Filigran ekle</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>İçerik</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Görüntü filigranı seçin</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Görüntü</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Yazı tipi</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Yazı boyutu</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Renk</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Saydamlık</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Konum</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Opak</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Yarı saydam</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Yatay</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Dikey</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>Eğik</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Görüntü dosyaları (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>WhiteboardModule</name>
    <message>
        <source>展台</source>
        <translation>Beyaz tahta</translation>
    </message>
    <message>
        <source>实时展示画面，支持批注和录制</source>
        <translation>Canlı sunum; işaretleme ve video kaydı desteğiyle</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Çıktı efekti</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Çıktı biçimi</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Adlandırma yöntemi</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Ad öneki</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Önek girin</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Çek</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Orijinal görüntü</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Gri tonlama</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Siyah beyaz</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Siyah beyaz (mühürler korunur)</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Sıra numarası</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Tarih ve saat</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sonek yok</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Kaydı durdur</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Kaydı başlat</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera başlatılmadı</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Görünüm başlatılmadı</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Geçerli kare alınamıyor</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Ekran görüntüsü oluşturulamıyor</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Görüntü kaydedilemedi</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Wi-Fi kameralar</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Kamera ara (yönlendirici modu)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Seçilenleri ekle</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Adresle ekle</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Son kullanılanlar (tıkla: doldur, sağ tık: sil)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>İstasyon (STA) ayarları</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Parolayı göster</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>İsteğe bağlı; otomatik için boş bırakın</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Parola:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>Statik IP:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>STA&apos;yı etkinleştir</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Kamerayı yukarıdaki yönlendiricinin Wi-Fi ağına bağlayın (STA modu)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>AP moduna dön</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>Kameranın STA ayarlarını temizleyip kendi erişim noktası (AP) moduna döndürün</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Kayıtlı ayarlar (tıkla: doldur, sağ tık: kaldır)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Aramayı durdur</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Yerel ağda kameralar aranıyor</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Kamera bulunamadı. Kameranın açık olduğunu veya yönlendiriciye bağlı olduğunu kontrol edin.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Eklenen kamera: %1; bağlanılamayan: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Wi-Fi kamera %1 eklendi</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>%1 Wi-Fi kamera eklendi</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>Seçilen kameralara bağlanılamıyor. Ağı kontrol edin</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>%1 adresindeki kameraya bağlanılamıyor. IP adresini ve ağı kontrol edin</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>Statik IP: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Önce bir Wi-Fi kamera ekleyin veya seçin</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>SSID girin</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>STA modu etkinleştirilemedi</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>STA modu etkinleştirildi</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>AP moduna dönüldü</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>AP moduna dönülemedi</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Parolayı gizle</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Wi-Fi kameralar için üreticinin kamera kitaplığı libml_camera.so gerekir; Wi-Fi kullanılamıyor</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Manuel çekim</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Otomatik çekim</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Zamanlı çekim</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Kırpma yok</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Otomatik kırpma</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Otomatik kırpma (çoklu)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Özel</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Özel (dikdörtgen)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Orijinal görüntü</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Gri tonlama</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Siyah beyaz</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Siyah beyaz (mühürler korunur)</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Sıra numarası</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Tarih ve saat</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sonek yok</translation>
    </message>
</context>
</TS>
