<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>BarcodeModule</name>
    <message>
        <source>条码</source>
        <translation>Čárový kód</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Čtení čárových kódů: jeden nebo více kódů, mnoho výstupních formátů</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Ruční</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Automatické</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Časované</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Jeden kód</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Více kódů</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Otevřít odkaz</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Neořezávat</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Automatický ořez</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Automatický ořez (více snímků)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Vlastní</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Vlastní (obdélník)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Originál</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Odstíny šedi</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Černobílý</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Černobílý (zachovat razítka)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (obraz)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text+JPG</source>
        <translation>Text + JPG</translation>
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
        <translation>Pořadové číslo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum a čas</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Pouze předpona</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Obsah kódu</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Režim snímání</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Interval snímání</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Režim čtení kódů</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Výběr ořezu</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Výstupní efekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Výstupní formát</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Způsob pojmenování</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Předpona názvu</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Zadejte předponu</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Skenovat</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Spustit</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>Čtení čárových kódů není k dispozici</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Nelze získat obraz z kamery</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Nebyl nalezen žádný čárový kód</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Seznam čárových kódů nelze zapsat: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Nebyl nalezen čárový kód ani webová adresa</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Úprava rozsahu stránek</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Tažením teček upravíte rohy a hřbet, tažením čtverečků okraje stránek; dvojklikem na čtvereček daný okraj narovnáte. Kolečkem myši měníte přiblížení, prostředním tlačítkem nebo mezerníkem s tažením posouváte zobrazení; Ctrl+Z zpět, Ctrl+Y znovu, Ctrl+0 přizpůsobit oknu, Ctrl+R obnovit rozsah.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>Automatická detekce selhala; toto je ruční referenční rámeček, zarovnejte jej se skutečnými okraji papíru.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>Část stránek leží mimo fotografii; lze potvrdit pouze viditelný rozsah.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Okraje stránek</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Oblasti obrázků</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Smazat vybranou oblast obrázku</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Obnovit automatickou detekci</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Tažením čtverečků upravíte okraje stránek, dvojklikem na čtvereček daný okraj narovnáte</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Oblasti obrázků: tažením na prázdném místě přidáte rámeček, tažením uvnitř rámečku jej posunete, tažením za rohy změníte jeho tvar, klávesou Delete jej odstraníte; Ctrl+Z zpět, Ctrl+Y znovu.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Zrušit, ponechat originál</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Použít tyto okraje</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Potvrdit aktuální okraje stránek a zpracovat</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Okraje potvrdil uživatel; zkontrolujte, zda jsou okraje stránek a text úplné.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Rohy musí ležet uvnitř fotografie a nesmějí se křížit ani překrývat.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>Fyzické okraje stránek jsou neplatné nebo přerušené; upravte rohy, křivky a hřbet.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Řídicí body hřbetu ponechte uvnitř fotografie.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>Hřbet musí vést souvisle mezi levou a pravou stránkou a nesmí se vracet ani křížit.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>Křivka vybíhá mimo fotografii nebo kříží jinou; upravte křivky okrajů stránek a hřbet.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Kniha</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Skenování knih s rozdělením na stránky</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Zpřesňování řádků textu, čekejte prosím…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Oprava hřbetu a okrajů stránek…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Vytváření vyrovnaného obrazu…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Vytváření černobílého obrazu…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Vyrovnávání zakřivení stránky…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Oprava řádků textu…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Hledání a odstraňování prstů přidržujících stránku…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Analýza oblasti stránek…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>U stránek s obrázky upravte oblast obou stránek. Původní fotografie byla zachována.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>Modely pro skenování knih nejsou k dispozici. Původní fotografie byla zachována.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>Obraz stránky nelze načíst. Původní fotografie byla zachována.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Zpracování stránek neprošlo kontrolou. Původní fotografie byla zachována. Zkontrolujte oblast stránek nebo rozvržení.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Detekce a vyrovnávání stránek…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Zpracování stránek bylo zrušeno. Původní fotografie byla zachována.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Zpracování stránek překročilo časový limit. Původní fotografie byla zachována.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Stránky vyrovnány</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Stránky vyrovnány. Zkontrolujte oblasti obrázků a text kolem nich.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>Geometrie byla opravena, ale zakřivení povrchu se nepodařilo vyrovnat. Zkontrolujte výsledek.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>Viditelné stránky byly vyrovnány. Část papíru leží mimo fotografii; zkontrolujte, zda jsou okraje stránek a obsah úplné.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Vyrovnáno. Zkontrolujte obsah u okrajů stránek a u hřbetu.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>Zpracování stránek trvalo příliš dlouho a bylo zastaveno; původní fotografie byla zachována. Můžete upravit oblast stránek a zkusit to znovu.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>Okraj stránky možná protíná text; původní fotografie byla zachována. Posuňte okraj stránky směrem ven a zkuste to znovu.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>Stránka je blízko okraje fotografie, a tak nelze ověřit, že nebyl oříznut žádný text; původní fotografie byla zachována. Přesuňte celou knihu do záběru nebo upravte oblast stránek a zkuste to znovu.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>Zpracování stránek nebylo dokončeno; původní fotografie byla zachována. Můžete oblast zkontrolovat, ručně upravit a zkusit to znovu.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>Obraz je prázdný</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Zpracování stránek selhalo; původní fotografie byla zachována.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>Na snímku nebyla nalezena otevřená kniha. Původní snímek byl zachován. Umístěte otevřenou knihu celou do záběru a zkuste to znovu.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Jedna stránka</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Více stránek</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Jedna stránka</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Dvě stránky, zleva</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Dvě stránky, zprava</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Sloučená dvojstrana</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Automaticky</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Levá stránka</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Pravá stránka</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Jemná</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standardní</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (obraz)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Text (OCR)</translation>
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
        <translation>Skenovat</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Zpracování…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Spustit</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Otevřít fotografii knihy</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Obrázky (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Režim snímání</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Interval snímání</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Režim skenování</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Režim stránek</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>Jedna stránka uloží jen zvolenou stránku dvojstrany; Dvě stránky, zleva uloží levou a pak pravou stránku; zprava nejprve pravou a pak levou; Sloučená dvojstrana uloží jeden obraz na šířku.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Ponechaná stránka</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>Automaticky se upřednostní celá stránka, která zabírá většinu záběru; jsou-li si obě podobné, vezme se nejprve levá stránka a po skenování se zvolená strana zachová. Opětovným výběrem možnosti Automaticky se rozhodne znovu.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Přepnout stranu</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Výstupní efekt</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Kvalita černobílého obrazu</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Ilustrace v odstínech šedi</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>Je-li zaškrtnuto, text bude černobílý a fotografie a ilustrace si zachovají tóny. Není-li zaškrtnuto, i fotografie a ilustrace budou čistě černobílé.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Odstranit prsty ze stránek</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Opravují se jen prsty na prázdných okrajích stránky; prsty přes text, obrázky nebo razítka zůstanou beze změny.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Výstupní formát</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>Pro jemný černobílý text zvolte PNG nebo PDF, které ukládají bezeztrátově. JPG rozmazává okraje písma.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Jazyk rozpoznávání</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Způsob pojmenování</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Předpona názvu</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Zadejte předponu</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Upravit rozsah stránek</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Pořídí aktuální snímek; přetáhněte okraje stránek a hřbet a poté zpracujte</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Otevřít fotografii knihy…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportovat</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Text a pozadí budou černobílé; rozpoznaná červená a modrá razítka si zachovají barvu.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Zachová jemnější okraje tahů; větší obrázky.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Menší obrázky, snadné prohlížení a sdílení.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Aktuální stránka: čeká se na rozpoznání stránek</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Aktuální stránka: zvolená stránka nebyla nalezena</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Aktuální stránka: jediná stránka</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>pravá stránka</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>levá stránka</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (ručně)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (zachováno)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (automaticky)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Aktuální stránka: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera není inicializována</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Nelze získat obraz</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Původní fotografii nelze uložit. Zkontrolujte složku pro ukládání nebo místo na disku.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Zpracování stránek selhalo; sken nebyl vytvořen. %1
Původní fotografie je uložena v: %2; klikněte na „Upravit rozsah stránek“ a zpracujte ji ručně.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Zpracování stránek nebylo dokončeno: %1
Původní fotografie: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>Počet stránek, které se nepodařilo zapsat do složky %2 a nejsou v seznamu: %1
Zkontrolujte volné místo a oprávnění k zápisu; původní fotografie je uložena v: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Zpracování stránek bylo zastaveno: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Zpracování stránek bylo zrušeno. Původní fotografie byla zachována.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>Stránky se nepodařilo zapsat do složky pro ukládání.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Při zpracování nebo ukládání obrázku došlo k chybě.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>Počet stránek z mezipaměti, které nelze načíst a nebyly exportovány: %1</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Nelze otevřít fotografii knihy: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Uložení selhalo: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>Zvolená stránka nebyla nalezena. Upravte polohu knihy nebo znovu zvolte „Automaticky“.</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>Uložené okraje stránek a parametry zpracování byly načteny; můžete je upravit a zpracovat znovu.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>Zvolená stránka nebyla nalezena; původní fotografie byla zachována. Přesuňte zvolenou stránku do záběru nebo znovu zvolte „Automaticky“.</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>Na sloučení dvou stránek není dost paměti; původní fotografie byla zachována. Zavřete ostatní programy a zkuste to znovu.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>Detekce stránek není k dispozici; rozsah stránek nelze upravit.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Rozpoznávání rozsahu stránek…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Zrušeno; původní fotografie se nezměnila</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>Poslední skenování nebylo dokončeno. Snímek je uložen zde: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Skenování zastaveno. Původní snímek byl zachován: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Otočit doleva</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Otočit doprava</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Posunout nahoru</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Posunout dolů</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Tato stránka v mezipaměti je poškozená a nelze ji načíst; nebude exportována.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Nečitelné</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>Pořízený snímek se nepodařilo zapsat do složky mezipaměti %1.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Smazat tento obrázek z mezipaměti?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Jas</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Sytost</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Ostrost</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Zesílení</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gama</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Odstín</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Režim vyvážení bílé</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Automatické vyvážení bílé</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Ruční vyvážení bílé</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Barevná teplota</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>Jas LED</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Režim expozice</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automaticky</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Ručně</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Doba expozice</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Režim ostření</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Automatické ostření (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Ruční ostření (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Vzdálenost ostření</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Kompenzace protisvětla</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Frekvence sítě</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Vypnuto</translation>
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
        <translation>Zoom</translation>
    </message>
    <message>
        <source>光圈</source>
        <translation>Clona</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Posun</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Náklon</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Otočení</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Obraz</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Ovládání kamery</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Zařízení</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>– vlastnosti</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Vlastnosti kamery</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>Kamera byla odpojena; její vlastnosti již nelze měnit</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Tato kamera neumožňuje nastavit vzdálenost ostření</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Obnovit výchozí</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Vypnuto</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Zapnuto</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Baterie</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>Kamera toto nastavení nepřijala; opět se zobrazuje její aktuální hodnota</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Obnovení výchozích hodnot selhalo. Zkuste to znovu</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Některé vlastnosti kamery se nepodařilo načíst</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Nelze načíst vlastnosti kamery</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Rozumím</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Přístup ke kameře není povolen. Povolte jej v nastavení v části „Systémová oprávnění“</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>Vstupní obraz je prázdný</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Zpracování...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Ořezávání...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Okraje ořezu nelze bezpečně opravit. Upravte oblast ořezu a zkuste to znovu.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Použití efektu...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Hotovo</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>Efekt „Černobílý (zachovat razítka)“ vyžaduje soubor modelu detektoru razítek seal_detector.onnx, který nebyl nalezen; obrázek nebyl uložen.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>Efekt „Odstíny šedi“ vyžaduje soubor modelu ochrany obrázků seal_detector.onnx, který nebyl nalezen; obrázek nebyl uložen.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Efekt obrazu selhal. Zkontrolujte soubory modelů a zkuste to znovu.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Hledat...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Vyberte jazyky</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>Vybráno jazyků: %1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Sledování vstupu</translation>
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
        <translation>Žádost o oprávnění…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Povoleno</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Dosud nevyžádáno</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Nepovoleno</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Omezeno systémem nebo organizací</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Spravováno systémem</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Nelze určit</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Podporováno</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Rozpoznáno, zatím nepodporováno</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Rozpoznáno, VID/PID nelze načíst</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Jiné videozařízení</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (potvrzeno)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Jiné</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Neznámé</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Aplikace: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>Operační systém: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Jádro: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Architektura: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>%1 – oprávnění: %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Výčet zařízení ještě probíhá</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Diagnostika není k dispozici</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Diagnostika zařízení není k dispozici, kód chyby: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Nebyla nalezena žádná připojená zařízení</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>Celkem: %1</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>Zobrazeno %1 z %2</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Nepojmenované zařízení</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Nedostupné</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>ID zařízení je zkrácené</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Podporováno sadou SDK (otevření přesto může selhat)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnostika zařízení</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Kontroluje tento systém a připojená videozařízení. Aktualizuje se sama, když zařízení připojíte nebo odpojíte.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Souhrn systému</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Zařízení připojená k tomuto počítači</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Zařízení</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Připojení</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Kopírovat informace o zařízení</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Exportovat diagnostiku</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Informace o zařízení zkopírovány</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>Soubory ZIP (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Export diagnostiky…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Exportováno do:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Nelze vytvořit dočasnou složku pro diagnostiku</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Nelze zapsat souhrn diagnostiky</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Nelze zkopírovat protokoly</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Nelze zkopírovat záznamy o pádech</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Nelze vytvořit archiv diagnostiky</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Nelze zapsat cílový soubor</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Nelze uložit archiv diagnostiky</translation>
    </message>
</context>
<context>
    <name>DocumentModule</name>
    <message>
        <source>文档</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>扫描文档，支持自动裁剪、多页扫描、证件扫描</source>
        <translation>Skenování dokumentů s automatickým ořezem, více stránkami a průkazy</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Jedna stránka</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Více stránek</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Průkaz</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Líc a rub vedle sebe</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Líc a rub pod sebou</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (obraz)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Text (OCR)</translation>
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
        <translation>Skenovat</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Spustit</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Režim snímání</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Interval snímání</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Režim skenování</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Výběr ořezu</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Výstupní efekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Výstupní formát</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Jazyk rozpoznávání</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Způsob pojmenování</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Předpona názvu</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Zadejte předponu</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportovat</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Uložení obrazu selhalo</translation>
    </message>
</context>
<context>
    <name>FocusPopup</name>
    <message>
        <source>自动对焦</source>
        <translation>Automatické ostření</translation>
    </message>
    <message>
        <source>手动对焦</source>
        <translation>Ruční ostření</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Blízko</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Daleko</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Minimalizovat</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximalizovat</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Obnovit</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Další</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Přeskočit</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Neplatný název souboru: nesmí být prázdný ani obsahovat &quot;/&quot;, &quot;\&quot; nebo &quot;..&quot;</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Přidávání vodoznaku...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Převod obrazu selhal</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Vodoznak přidán</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Efekt obrazu selhal. Zkontrolujte soubory modelů a zkuste to znovu.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Převod na odstíny šedi...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Převedeno na odstíny šedi</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Otáčení obrazu...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Otočeno</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Ořezávání obrazu...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Okraje ořezu nelze bezpečně opravit. Upravte oblast ořezu a zkuste to znovu.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Oříznuto</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Rozpoznávání okrajů dokumentu...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Rozpoznávání dokončeno</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Neplatný obraz nebo cesta</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Ukládání obrazu...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Uložení selhalo, kód chyby: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Uloženo</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Automatické ořezávání...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Ořezávání...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>Vstupní obraz je prázdný</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Otáčení...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Použití efektu...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Hotovo</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Pořizujte fotografie a ukládejte je jako obrázky JPG, PNG nebo BMP</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Skenujte dokumenty a ukládejte je jako obrázky nebo dokumenty PDF</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Čtěte čárové kódy; podle nastavení ukládejte obrázky nebo exportujte kódy</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Živý náhled s poznámkami na tabuli; ukládejte obrázky s poznámkami</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Skenujte knihy a podle nastavení ukládejte obrázky nebo dokumenty</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Průvodce: znovu zobrazí tyto tipy</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Změní jazyk rozhraní</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Nastavení a export nastavení a protokolů</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Výběr kamery, jejího rozlišení a nastavení obrazu</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Otočení, přiblížení a oddálení náhledu</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Výběr režimu snímání, režimu ořezu, výstupního formátu a dalších voleb</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>条码</source>
        <translation>Čárový kód</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Tabule</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Skenování knih</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Průvodce</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Kniha</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Rozlišení</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Wi-Fi kamery</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Vybrat</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Procházet</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Vodoznak</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Ostření</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Otočit doleva</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Otočit doprava</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Oddálit</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Přiblížit</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Ukončit celou obrazovku</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Celá obrazovka</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Smazat vybrané</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Zrušit výběr</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Vybrat vše</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Zmrazit</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Velikost pera</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Barva</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Přesunout</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Obdélník</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Čára</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Šipka</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Tužka</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Guma</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Vymazat</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Světlý</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Tmavý</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Vyhledat aktualizace</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportovat</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Protokoly a diagnostika</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Vyberte barvu</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Potvrzení smazání</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Smazat tento obrázek?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Soubor nelze smazat: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Smazat vybraný obrázek?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Smazat vybrané obrázky (%1)?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Počet souborů, které nelze smazat: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Smazat vybrané obrázky z mezipaměti?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Vyberte výstupní složku</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Neznámé</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Nastavení modulu %1
(ve vývoji...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Stránka online nápovědy není nastavena. Základní postupy vám ukáže „Průvodce“.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Nelze otevřít stránku nápovědy: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Skutečná velikost</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Přizpůsobit oknu</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Čeká se na oprávnění ke kameře…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Kamera je omezena systémem nebo organizací</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Přístup ke kameře není povolen. Povolte jej v nastavení v části „Systémová oprávnění“</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Hledání kamer...
Pokud se dlouho nic neděje, zkuste jiný port USB nebo kameru restartujte</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Nebyla nalezena žádná kamera
Připojte dokumentovou kameru nebo zkontrolujte kabel USB</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>Kamera byla odpojena
Připojte ji znovu</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopírovat</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Přejmenovat</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Smazat vybrané</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Upozornění</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>Data obrazu jsou neplatná</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Nelze vytvořit dočasný soubor</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Soubor již neexistuje a nelze jej přejmenovat</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Neplatný název souboru</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Soubor s tímto názvem již existuje</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Přejmenování selhalo</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Aktualizace selhala: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>Máte nejnovější verzi</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Příprava aktualizace...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Wi-Fi kamera připojena: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Kamera připojena: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Wi-Fi kamera odpojena: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Kamera odpojena: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Vyžaduje soubor modelu seal_detector.onnx (detekce obrázků a razítek); bez něj snímání selže, oznámí důvod a obrázek neuloží.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>Obraz se nepodařilo uložit; je dočasně uchován a uloží se při dalším snímání.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>Obraz se nepodařilo uložit ani dočasně uchovat.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Nebyl rozpoznán žádný text</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Výstupní soubor je prázdný</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>Rozpoznaný text neodpovídá zvolenému jazyku OCR</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Vytvořený soubor Word nebo Excel je neplatný</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Nelze načíst výstupní soubor</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Exportovaný soubor neprošel kontrolou</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Předpona názvu souboru nesmí obsahovat oddělovač cesty ani „..“: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>Obraz je prázdný a nelze jej uložit</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Výstupní složka není nastavena</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Nelze vytvořit složku: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Uložení selhalo: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Uložení selhalo: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Nejsou žádné obrázky k uložení</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>Nelze vytvořit PDF: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Nejsou žádné obrázky k exportu</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Nejprve vyberte jazyk OCR</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Export do Excelu selhal: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>Export OCR selhal. Zkontrolujte oprávnění výstupní složky, volné místo na disku a dostupnost OCR</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>Export OCR je neplatný: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>OCR selhalo: %1. Žádný soubor nebyl uložen</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>Dokončený soubor Word z OCR je neplatný: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>OCR do Wordu selhalo: %1. Žádný soubor nebyl uložen</translation>
    </message>
</context>
<context>
    <name>PhotoModule</name>
    <message>
        <source>拍照</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>快速拍照，支持倒计时和连续拍照</source>
        <translation>Rychlé fotografování s odpočtem a sériovým snímáním</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Vyfotit</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Spustit</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Režim snímání</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Interval snímání</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Výběr ořezu</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Výstupní efekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Výstupní formát</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Způsob pojmenování</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Předpona názvu</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Zadejte předponu</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Vyberte výstupní složku</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera není inicializována</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Nelze získat obraz</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Uložení obrazu selhalo</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Nevznikl žádný platný obraz</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Oblasti obrázků musí ležet uvnitř fotografie, jejich rohy se nesmějí křížit a oblastí může být nejvýše 64.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Příprava aktualizace selhala</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Nahrávání již probíhá</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Neplatné rozlišení videa: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Nelze připravit nahrávání</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Nahrávání nelze spustit</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Uložení selhalo. Zkuste to znovu.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Sešlápněte jen jeden pedál a nestiskněte současně žádnou jinou klávesu.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Sešlápnout</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Uvolnit</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Potvrdit</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Sešlápnout, uvolnit, potvrdit</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>Přiřazení nožního pedálu zatím není na této platformě podporováno</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>Naslouchání vstupu není k dispozici. Restartujte aplikaci a zkuste to znovu</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Nepřiřazeno</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Nepřipojeno. Připojte pedál; po změně portu jej možná bude nutné naučit znovu</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>Pedál nelze odlišit od jiného zařízení. Naučte jej znovu</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Připojeno</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Vypnuto</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Povolte sledování vstupu, pak se vraťte a zkuste to znovu</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Nejprve pedál uvolněte a pak jím sešlápnutím skenujte</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Nožní pedál</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>Po přiřazení pedálu skenujete jeho sešlápnutím.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Přiřazení pedálu</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Zapnout nožní pedál</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>Po naučení spustí každé sešlápnutí skenování v aktuálním modulu. Funguje jen tehdy, když je hlavní okno v popředí a nezpracovává se žádný obrázek.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Přiřazené zařízení</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Spouštěcí klávesa</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Naučit znovu</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Naučit pedál</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Zrušit přiřazení</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Učení nožního pedálu</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Jednou sešlápněte a uvolněte pedál. Během učení se neskenuje.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>Čeká se na sešlápnutí</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Použít toto přiřazení</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Rozpoznáno</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Zařízení: %1
Klávesa: %2
Ověřte, že jde o váš pedál.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Zařízení bylo odpojeno. Sešlápněte pedál znovu.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Časový limit učení vypršel; přiřazení se nezměnilo. Zkuste to znovu.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Standardní komprese</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Nízká komprese</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Vysoká komprese</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Obrázky</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Nožní pedál</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>O aplikaci</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Systémová oprávnění</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnostika zařízení</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Komprese obrázků</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Skenování knih</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (obraz)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (obraz)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Uchovat originály skenů knih</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Uchová původní fotografie pro pozdější zpracování; zabírá další místo na disku.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Ukládá původní fotografie před ořezem a vyrovnáním, aby bylo možné stránky znovu upravit; zabírá další místo na disku. Platí pro další skenování. Je-li vypnuto, originály úspěšně uložených stránek se odstraní při dalším skenování nebo při ukončení aplikace; originály neúspěšných, zrušených nebo neúplně exportovaných skenů zůstanou zachovány. Stránky, jejichž originály byly odstraněny, již nelze znovu upravit.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Obnovit výchozí</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>Kamera čekající na oprávnění byla odpojena</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Kamera je omezena systémem nebo organizací</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Přístup ke kameře není povolen. Povolte jej v nastavení v části „Systémová oprávnění“</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Zpracování...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Sada pro dokumentové kamery</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Spouštění…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Obrázky: %1</translation>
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
        <translation>Pro živý náhled, fotografování a nahrávání videa</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Používá se jen při nahrávání zvuku</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Sledování vstupu (nožní pedál)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Pro učení nožního pedálu a skenování pedálem. Povolte v Nastavení systému macOS; když o to systém požádá, aplikaci znovu otevřete.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Povoleno</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Dosud nevyžádáno</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Nepovoleno</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Omezeno systémem nebo organizací</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Spravováno systémem</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Nelze určit</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Žádost o oprávnění…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Požádat o přístup</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Otevřít nastavení systému</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>Akci s oprávněním nelze provést. Zkuste to později</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Aktualizace softwaru</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Hledání aktualizací...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Později</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Aktualizovat</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Aktuální verze: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Zrušit aktualizaci</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>K dispozici je nová verze: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>Novou verzi lze nainstalovat</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Stahování...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Stahování... (%1 MB)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Stahování... %1 %</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Instalace aktualizace...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Příprava aktualizace...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Aktualizace...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>Aktualizace je připravena. Restartujte aplikaci</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Aktualizace zrušena</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Vyplnit celou stránku</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>Vlevo nahoře</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>Nahoře uprostřed</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>Vpravo nahoře</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Vlevo uprostřed</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Uprostřed</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Vpravo uprostřed</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>Vlevo dole</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>Dole uprostřed</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>Vpravo dole</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Bez vodoznaku</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Přidat vodoznak</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Obsah</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Vyberte obrázkový vodoznak</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Obrázek</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Písmo</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Velikost písma</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Barva</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Průhlednost</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Styl</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Poloha</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Neprůhledný</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Poloprůhledný</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Vodorovně</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Svisle</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>Šikmo</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Soubory obrázků (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>WhiteboardModule</name>
    <message>
        <source>展台</source>
        <translation>Tabule</translation>
    </message>
    <message>
        <source>实时展示画面，支持批注和录制</source>
        <translation>Živá prezentace s poznámkami a nahráváním</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Výstupní efekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Výstupní formát</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Způsob pojmenování</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Předpona názvu</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Zadejte předponu</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Vyfotit</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Originál</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Odstíny šedi</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Černobílý</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Černobílý (zachovat razítka)</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Pořadové číslo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum a čas</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Pouze předpona</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Zastavit nahrávání</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Spustit nahrávání</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera není inicializována</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Zobrazení není inicializováno</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Nelze získat aktuální snímek</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Nelze sestavit snímek obrazovky</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Uložení obrazu selhalo</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Wi-Fi kamery</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Hledat kamery (režim směrovače)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Hledat</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Přidat vybrané</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Přidat podle adresy</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Nedávné (kliknutím vyplníte, pravým tlačítkem smažete)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>Nastavení stanice (STA)</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Zobrazit heslo</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Volitelné; nechte prázdné pro automatiku</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Heslo:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>Statická IP:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>Zapnout STA</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Připojit kameru k Wi-Fi směrovače uvedené výše (režim STA)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>Obnovit režim AP</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>Vymazat nastavení STA v kameře a obnovit její vlastní hotspot (režim AP)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Uložená nastavení (kliknutím vyplníte, pravým tlačítkem odeberete)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Zastavit hledání</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Hledání kamer v místní síti</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Nebyla nalezena žádná kamera. Zkontrolujte, zda je zapnutá nebo připojená ke směrovači.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Přidáno kamer: %1; nelze připojit: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Wi-Fi kamera %1 přidána</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>Přidáno Wi-Fi kamer: %1</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>K vybraným kamerám se nelze připojit. Zkontrolujte síť</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>Ke kameře na adrese %1 se nelze připojit. Zkontrolujte IP adresu a síť</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>Statická IP: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Odebrat</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Nejprve přidejte nebo vyberte Wi-Fi kameru</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Zadejte SSID</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>Zapnutí režimu STA selhalo</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>Režim STA zapnut</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>Režim AP obnoven</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>Obnovení režimu AP selhalo</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Skrýt heslo</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Kamery Wi-Fi vyžadují knihovnu výrobce libml_camera.so; Wi-Fi není k dispozici</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Ruční</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Automatické</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Časované</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Neořezávat</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Automatický ořez</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Automatický ořez (více snímků)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Vlastní</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Vlastní (obdélník)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Originál</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Odstíny šedi</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Černobílý</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Černobílý (zachovat razítka)</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Pořadové číslo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum a čas</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Pouze předpona</translation>
    </message>
</context>
</TS>
