<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Avbryt</translation>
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
        <translation>Streckkod</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Streckkodsläsning: en eller flera koder, många filformat</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Automatisk</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Tidsinställd</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>En kod</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Flera koder</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Öppna webbadress</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Ingen beskärning</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Automatisk beskärning</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Automatisk, flera bilder</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Anpassad</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Anpassad (rektangel)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Gråskala</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Svartvitt</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Svartvitt, stämplar i färg</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (bild)</translation>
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
        <translation>Löpnummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum och tid</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Inget suffix</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Streckkodens innehåll</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Bildtagning</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Tidsintervall</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Läsläge</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Beskärning</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Bildeffekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Filformat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Namngivning</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namnprefix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Ange prefix</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Skanna</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starta</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>Streckkodsläsning är inte tillgänglig</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Kan inte hämta en bild från kameran</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Ingen streckkod hittades</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Kan inte skriva streckkodslistan: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Ingen streckkod eller webbadress hittades</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Justera sidområde</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Dra punkterna för att justera hörnen och bokryggen, dra fyrkanterna för att justera sidkanterna, dubbelklicka på en fyrkant för att räta ut dess kant. Rulla för att zooma, dra med mittenknappen eller med blanksteg nedtryckt för att panorera; Ctrl+Z ångra, Ctrl+Y gör om, Ctrl+0 anpassa till fönstret, Ctrl+R återställ området.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>Den automatiska identifieringen misslyckades; detta är en manuell referensram, justera den mot papperets verkliga kanter.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>En del av sidorna ligger utanför fotot; endast det synliga området kan bekräftas.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Sidkanter</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Bildområden</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Ta bort markerat bildområde</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Identifiera automatiskt igen</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Dra fyrkanterna för att justera sidkanterna, dubbelklicka på en fyrkant för att räta ut dess kant</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Bildområden: dra på en tom yta för att lägga till en ruta, dra inuti en ruta för att flytta den, dra i hörnen för att ändra formen, Delete tar bort den; Ctrl+Z ångra, Ctrl+Y gör om.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Avbryt, behåll originalet</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Använd dessa kanter</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Bekräfta sidkanterna och bearbeta</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Kanterna har bekräftats av användaren; kontrollera att sidkanterna och texten är fullständiga.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Hörnen måste ligga inom fotot och får inte korsa eller överlappa varandra.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>Sidans fysiska kanter är ogiltiga eller avbrutna; justera hörnen, kurvorna och bokryggen.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Håll bokryggens kontrollpunkter inom fotot.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>Bokryggen måste löpa obruten mellan vänster och höger sida, utan att vika tillbaka eller korsa sig själv.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>En kurva går utanför fotot eller korsar en annan; justera sidkanternas kurvor och bokryggen.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Bok</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Bokskanning, med siddelning</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Förfinar textrader, vänta…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Korrigerar bokryggen och sidkanterna…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Skapar den utplanade bilden…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Skapar den svartvita bilden…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Planar ut sidans yta…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Korrigerar textrader…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Letar efter och tar bort fingrar som håller sidan…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Analyserar sidområdet…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>För sidor med bilder, justera området för båda sidorna. Originalfotot har behållits.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>Modellerna för bokskanning är inte tillgängliga. Originalfotot har behållits.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>Sidbilden kan inte läsas. Originalfotot har behållits.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Sidbearbetningen godkändes inte. Originalfotot har behållits. Kontrollera sidområdet eller layouten.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Identifierar och planar ut sidorna…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Sidbearbetningen avbröts. Originalfotot har behållits.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Tidsgränsen för sidbearbetningen överskreds. Originalfotot har behållits.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Sidorna har planats ut</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Sidorna har planats ut. Kontrollera bildområdena och texten runt dem.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>Geometrin har korrigerats men ytan kunde inte planas ut. Kontrollera resultatet.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>De synliga sidorna har planats ut. En del av papperet ligger utanför fotot; kontrollera att sidkanterna och innehållet är fullständiga.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Sidorna har planats ut. Kontrollera innehållet nära sidkanterna och bokryggen.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>Sidbearbetningen tog för lång tid och stoppades; originalfotot har behållits. Du kan justera sidområdet och försöka igen.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>Sidkanten kan skära igenom text; originalfotot har behållits. Flytta sidkanten utåt och försök igen.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>Sidan ligger nära fotots kant, så det går inte att bekräfta att ingen text har skurits av; originalfotot har behållits. Flytta in hela boken i bilden eller justera sidområdet och försök igen.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>Sidbearbetningen slutfördes inte; originalfotot har behållits. Du kan kontrollera och justera området manuellt och försöka igen.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>Bilden är tom</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Sidbearbetningen misslyckades; originalfotot har behållits.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>Ingen uppslagen bok hittades i fotot. Originalfotot har behållits. Lägg den uppslagna boken helt i bild och försök igen.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Skanna en sida</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Skanna flera sidor</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>En sida</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Två sidor, vänster till höger</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Två sidor, höger till vänster</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Sammanfogat uppslag</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Huvudsida automatiskt</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Vänster sida</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Höger sida</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (bild)</translation>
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
        <translation>Skanna</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Bearbetar…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starta</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Öppna ett bokfoto</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Bilder (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Bildtagning</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Tidsintervall</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Skanningsläge</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Sidläge</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>En sida ger bara den valda sidan i uppslaget; två sidor vänster till höger ger vänster sida och sedan höger; höger till vänster ger höger sida och sedan vänster; sammanfogat uppslag ger en bild i liggande format.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Sida att behålla</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>Automatiskt väljer den fullständiga sidan som fyller större delen av bilden; när båda är likvärdiga tas vänster sida först och den sidan behålls efter en skanning. Välj automatiskt igen för att göra ett nytt val.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Växla vänster/höger sida</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Bildeffekt</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Svartvit kvalitet</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Behåll gråtoner i illustrationer</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>När rutan är markerad blir texten svartvit medan foton och illustrationer behåller sina toner. När den inte är markerad blir även foton och illustrationer helt svartvita.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Ta bort fingrar som håller sidorna</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Endast fingrar på sidornas tomma marginaler tas bort; fingrar över text, bilder eller stämplar lämnas som de är.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Filformat</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>För fin svartvit text, välj PNG eller PDF, som är förlustfria. JPG gör textens kanter suddiga.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Igenkänningsspråk</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Namngivning</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namnprefix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Ange prefix</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Justera sidområdet</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Tar den aktuella bilden; dra sidkanterna och bokryggen och bearbeta sedan</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Öppna ett bokfoto…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportera</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Text och bakgrund blir svartvita; identifierade röda och blå stämplar behåller sin färg.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Behåller finare streckkanter; större bilder.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Mindre bilder, lätta att visa och dela.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Aktuell sida: väntar på att sidorna identifieras</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Aktuell sida: den valda sidan hittades inte</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Aktuell sida: den enda sidan</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>höger sida</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>vänster sida</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (manuell)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (behållen)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (automatisk)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Aktuell sida: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Kameran är inte initierad</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Kan inte hämta bilden</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Kan inte spara originalfotot. Kontrollera sparmappen eller diskutrymmet.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Sidbearbetningen misslyckades; ingen skanning skapades. %1
Originalfotot finns i: %2; klicka på ”Justera sidområdet” för att bearbeta det manuellt.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Sidbearbetningen slutfördes inte: %1
Originalfoto: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>%1 sida/sidor kunde inte skrivas till sparmappen och listas inte: %2
Kontrollera det lediga utrymmet och skrivbehörigheten; originalet finns i: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Sidbearbetningen stoppades: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Sidbearbetningen avbröts. Originalfotot har behållits.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>Sidorna kunde inte skrivas till sparmappen.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Ett fel uppstod när bilden bearbetades eller sparades.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>%1 sida/sidor i cachen kan inte läsas och exporterades inte.</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Kan inte öppna bokfotot: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Kunde inte spara: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>Den valda sidan hittades inte. Justera läget eller välj huvudsida automatiskt igen.</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>De sparade sidkanterna och bearbetningsinställningarna har lästs in; justera dem och bearbeta igen.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>Den valda sidan hittades inte; originalfotot har behållits. Flytta in den valda sidan i bilden eller välj huvudsida automatiskt igen.</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>Det finns inte tillräckligt med minne för att sammanfoga de två sidorna; originalfotot har behållits. Stäng andra program och försök igen.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>Sididentifiering är inte tillgänglig; sidområdet kan inte justeras.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Identifierar sidområdet…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Avbrutet; originalfotot är oförändrat</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>Den senaste skanningen slutfördes inte. Fotot finns i: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Skanningen stoppades. Originalfotot har behållits: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Rotera åt vänster</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Rotera åt höger</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Flytta upp</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Flytta ned</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Den här sidan i cachen är skadad och kan inte läsas; den kommer inte att exporteras.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Oläsbar</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>Den tagna bilden kunde inte skrivas till cachemappen %1.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Ta bort den här bilden från cachen?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Ljusstyrka</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Mättnad</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Skärpa</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Förstärkning</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Nyans</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Vitbalansläge</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Automatisk vitbalans</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Manuell vitbalans</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Färgtemperatur</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>LED-ljusstyrka</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Exponeringsläge</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatisk</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Exponeringstid</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Fokusläge</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Autofokus (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Manuell fokus (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Fokusavstånd</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Motljuskompensation</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Nätfrekvens</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Av</translation>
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
        <translation>Bländare</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Panorering</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Lutning</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Kamerastyrning</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Enhet</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Egenskaper</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Kameraegenskaper</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>Kameran kopplades från; dess egenskaper kan inte längre ändras</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Den här kameran kan inte ställa in fokusavståndet</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Återställ standard</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Av</translation>
    </message>
    <message>
        <source>开</source>
        <translation>På</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Batteri</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>Kameran avvisade inställningen; dess aktuella värde visas igen</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Det gick inte att återställa standardvärdena. Försök igen</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Vissa kameraegenskaper kunde inte läsas</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Kan inte läsa kamerans egenskaper</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Uppfattat</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Kameran är inte tillåten. Tillåt den under ”Systembehörigheter” i inställningarna</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>Indatabilden är tom</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Bearbetar...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Beskär...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Beskärningskanterna kan inte korrigeras säkert. Justera beskärningsområdet och försök igen.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Tillämpar effekten...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Klart</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>”Svartvitt, stämplar i färg” kräver modellfilen för stämpeligenkänning, seal_detector.onnx, som inte hittades; bilden sparades inte.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>”Gråskala” kräver modellfilen för bildskydd, seal_detector.onnx, som inte hittades; bilden sparades inte.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Bildeffekten misslyckades. Kontrollera modellfilerna och försök igen.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Sök...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Välj språk</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>Valda språk: %1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Inmatningsövervakning</translation>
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
        <translation>Begär behörighet…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Tillåten</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Inte begärd än</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Inte tillåten</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Begränsad av systemet eller din organisation</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Hanteras av systemet</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Okänd</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Stöds</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Hittad, stöds inte än</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Hittad, VID/PID kan inte läsas</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Annan videoenhet</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (bekräftad)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Annan</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Okänd</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Program: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>Operativsystem: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Kärna: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Arkitektur: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>%1 – behörighet: %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Listar fortfarande enheter</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Diagnostik inte tillgänglig</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Enhetsdiagnostik inte tillgänglig, felkod: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Inga anslutna enheter hittades</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>Totalt %1</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>Visar %1 av %2</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Namnlös enhet</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Inte tillgänglig</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>Enhets-ID avkortat</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Stöds av SDK:n (öppningen kan ändå misslyckas)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Enhetsdiagnostik</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Kontrollerar systemet och de anslutna videoenheterna. Uppdateras automatiskt när en enhet ansluts eller tas bort.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Systemöversikt</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Enheter anslutna till den här datorn</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Enhet</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Anslutning</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Kopiera enhetsinformation</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Exportera diagnostik</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Enhetsinformationen har kopierats</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>ZIP-filer (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Exporterar diagnostik…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Exporterad till:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Kan inte skapa en tillfällig mapp för diagnostiken</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Kan inte skriva diagnostiksammanfattningen</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Kan inte kopiera loggarna</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Kan inte kopiera kraschfilerna</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Kan inte skapa diagnostikarkivet</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Kan inte skriva målfilen</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Kan inte spara diagnostikarkivet</translation>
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
        <translation>Dokumentskanning, med automatisk beskärning, flera sidor och ID-kort</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Skanna en sida</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Skanna flera sidor</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Skanna ID-kort</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Fram- och baksida, sida vid sida</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Fram- och baksida, staplade</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (bild)</translation>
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
        <translation>Skanna</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starta</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Bildtagning</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Tidsintervall</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Skanningsläge</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Beskärning</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Bildeffekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Filformat</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Igenkänningsspråk</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Namngivning</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namnprefix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Ange prefix</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportera</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Kunde inte spara bilden</translation>
    </message>
</context>
<context>
    <name>FocusPopup</name>
    <message>
        <source>自动对焦</source>
        <translation>Autofokus</translation>
    </message>
    <message>
        <source>手动对焦</source>
        <translation>Manuell fokus</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Nära</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Långt</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Minimera</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximera</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Återställ</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Nästa</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Hoppa över</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Ogiltigt filnamn: det får inte vara tomt eller innehålla &quot;/&quot;, &quot;\&quot; eller &quot;..&quot;</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Lägger till vattenstämpeln...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Bildkonverteringen misslyckades</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Vattenstämpeln har lagts till</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Bildeffekten misslyckades. Kontrollera modellfilerna och försök igen.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Konverterar till gråskala...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Konverterad till gråskala</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Roterar bilden...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Roterad</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Beskär bilden...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Beskärningskanterna kan inte korrigeras säkert. Justera beskärningsområdet och försök igen.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Beskuren</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Identifierar dokumentets kanter...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Identifieringen är klar</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Ogiltig bild eller sökväg</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Sparar bilden...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Kunde inte spara, felkod: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Sparad</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Beskär automatiskt...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Beskär...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>Indatabilden är tom</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Roterar...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Tillämpar effekten...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Klart</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Ta foton och spara dem som JPG-, PNG- eller BMP-bilder</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Skanna dokument och spara dem som bilder eller PDF-dokument</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Läs streckkoder; spara bilder eller exportera koderna enligt inställningarna</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Livevisning med anteckningar på whiteboard; spara bilder med anteckningar</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Skanna böcker och spara bilder eller dokument enligt inställningarna</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Guide: visar tipsen igen</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Byter gränssnittets språk</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Inställningar samt export av inställningar och loggar</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Välj kamera, upplösning och bildinställningar</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Rotera, zooma in och zooma ut förhandsvisningen</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Välj bildtagningsläge, beskärningsläge, filformat med mera</translation>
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
        <translation>Streckkod</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Bokskanning</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Hjälp</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Språk</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Bok</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Upplösning</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Wi-Fi-kameror</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Välj</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Bläddra</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Vattenstämpel</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Rotera åt vänster</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Rotera åt höger</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zooma ut</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zooma in</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Avsluta helskärm</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Helskärm</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Ta bort markerade</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Avmarkera alla</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Markera alla</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Frys</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Pennstorlek</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Färg</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Flytta</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rektangel</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Linje</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Pil</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Penna</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Suddgummi</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Rensa</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Ljust</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Mörkt</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Sök efter uppdateringar</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportera</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Loggar och diagnostik</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Välj en färg</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Bekräfta borttagning</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Ta bort den här bilden?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Kan inte ta bort filen: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Ta bort den markerade bilden?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Ta bort de %1 markerade bilderna?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Filer som inte kunde tas bort: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Ta bort de markerade bilderna från cachen?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Välj sparmapp</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Okänd</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Inställningar för %1
(under utveckling...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Ingen hjälpsida på nätet har angetts. Klicka på ”Guide” för att lära dig grunderna.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Kan inte öppna hjälpsidan: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Faktisk storlek</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Anpassa till fönster</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Väntar på kamerabehörighet…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Kameran är begränsad av systemet eller din organisation</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Kameran är inte tillåten. Tillåt den under ”Systembehörigheter” i inställningarna</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Söker efter kameror...
Om inget händer på länge, prova en annan USB-port eller starta om kameran</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Ingen kamera hittades
Anslut en dokumentkamera eller kontrollera USB-kabeln</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>Kameran kopplades från
Anslut den igen</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Byt namn</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Ta bort markerade</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Meddelande</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>Bilddata är ogiltiga</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Kan inte skapa en tillfällig fil</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Filen finns inte längre och kan inte döpas om</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Ogiltigt filnamn</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Det finns redan en fil med det namnet</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Namnbytet misslyckades</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Uppdateringen misslyckades: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>Du har den senaste versionen</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Förbereder uppdateringen...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Wi-Fi-kamera ansluten: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Kamera ansluten: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Wi-Fi-kamera frånkopplad: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Kamera frånkopplad: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Kräver modellfilen seal_detector.onnx (bild- och stämpeligenkänning); utan den misslyckas en tagning, orsaken visas och ingen bild sparas.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>Bilden kunde inte sparas; den behålls och sparas vid nästa tagning.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>Bilden kunde inte sparas och kunde inte behållas.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Ingen text kändes igen</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Utdatafilen är tom</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>Den igenkända texten stämmer inte med det valda OCR-språket</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Den skrivna Word- eller Excel-filen är ogiltig</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Kan inte läsa utdatafilen</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Den exporterade filen klarade inte kontrollen</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Filnamnsprefixet får inte innehålla en sökvägsavgränsare eller ”..”: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>Bilden är tom och kan inte sparas</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Ingen sparmapp har angetts</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Kan inte skapa mappen: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Kunde inte spara: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Kunde inte spara: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Det finns inga bilder att spara</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>Kan inte skapa PDF-filen: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Det finns inga bilder att exportera</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Välj ett OCR-språk först</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Excel-exporten misslyckades: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>OCR-exporten misslyckades. Kontrollera sparmappens behörigheter, det lediga diskutrymmet och att OCR är tillgängligt</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>OCR-exporten är ogiltig: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>OCR misslyckades: %1. Ingen fil sparades</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>Den färdiga OCR-Word-filen är ogiltig: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>OCR till Word misslyckades: %1. Ingen fil sparades</translation>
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
        <translation>Snabba foton, med nedräkning och serietagning</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Ta bild</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starta</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Bildtagning</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Tidsintervall</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Beskärning</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Bildeffekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Filformat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Namngivning</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namnprefix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Ange prefix</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Välj sparmapp</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Kameran är inte initierad</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Kan inte hämta bilden</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Kunde inte spara bilden</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Ingen giltig bild skapades</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Bildområden måste ligga inom fotot, deras hörn får inte korsa varandra och det får finnas högst 64 områden.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Det gick inte att förbereda uppdateringen</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Inspelning pågår redan</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Ogiltig videoupplösning: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Kan inte skapa inspelaren</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Kan inte starta inspelningen</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Kunde inte spara. Försök igen.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Tryck bara på en pedal och ingen annan tangent samtidigt.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Tryck ned</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Släpp</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Bekräfta</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Tryck ned, släpp, bekräfta</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>Fotpedaler kan inte kopplas på den här plattformen än</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>Inmatningsavlyssning är inte tillgänglig. Starta om programmet och försök igen</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Inte kopplad</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Inte ansluten. Anslut pedalen; efter byte av port kan du behöva lära in den igen</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>Pedalen kan inte skiljas från en annan enhet. Lär in den igen</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Ansluten</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Inaktiverad</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Tillåt inmatningsövervakning, kom sedan tillbaka och försök igen</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Släpp pedalen först och tryck sedan ned den för att skanna</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Fotpedal</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>När en pedal är kopplad skannar du genom att trycka ned den.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Pedalkoppling</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Aktivera fotpedal</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>När pedalen är inlärd skannar varje tryck i den aktuella modulen. Det fungerar bara när huvudfönstret ligger överst och ingen bild bearbetas.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Kopplad enhet</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Utlösartangent</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Lär in igen</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Lär in pedal</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Koppla bort</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Lär in fotpedalen</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Tryck ned och släpp pedalen en gång. Inget skannas under inlärningen.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>Väntar på tryck</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Använd kopplingen</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Identifierad</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Enhet: %1
Tangent: %2
Kontrollera att det här är din pedal.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Enheten kopplades från. Tryck ned pedalen igen.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Inlärningen tog för lång tid; kopplingen ändrades inte. Försök igen.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Standardkomprimering</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Låg komprimering</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Hög komprimering</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Fotpedal</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Systembehörigheter</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Enhetsdiagnostik</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Bildkomprimering</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Bokskanning</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (bild)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (bild)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Behåll original från bokskanning</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Behåller originalfotona för senare ombearbetning; använder extra diskutrymme.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Sparar originalfotona, före beskärning och utplaning, så att sidorna kan justeras igen; använder extra diskutrymme. Gäller kommande skanningar. När inställningen är avstängd tas originalen till korrekt sparade sidor bort vid nästa skanning eller när programmet avslutas; originalen till misslyckade, avbrutna eller ofullständigt exporterade skanningar behålls. Sidor vars original har tagits bort kan inte justeras igen.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Återställ standard</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>Kameran som väntade på behörighet kopplades från</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Kameran är begränsad av systemet eller din organisation</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Kameran är inte tillåten. Tillåt den under ”Systembehörigheter” i inställningarna</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Bearbetar...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Programsvit för dokumentkameror</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Startar…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Bilder: %1</translation>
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
        <translation>För livevisning, foton och inspelningar</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Används bara vid ljudinspelning</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Inmatningsövervakning (fotpedal)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>För att lära in fotpedalen och skanna med den. Tillåt det i Systeminställningar i macOS; öppna programmet igen när systemet ber om det.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Tillåten</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Inte begärd än</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Inte tillåten</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Begränsad av systemet eller din organisation</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Hanteras av systemet</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Okänd</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Begär behörighet…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Begär åtkomst</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Öppna systeminställningar</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>Behörighetsåtgärden kunde inte utföras. Försök igen senare</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Programuppdatering</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Söker efter uppdateringar...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Senare</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Uppdatera nu</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Aktuell version: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Avbryt uppdatering</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Ny version tillgänglig: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>Den nya versionen kan installeras</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Laddar ned...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Laddar ned... (%1 MB)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Laddar ned... %1%</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Tillämpar uppdateringen...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Förbereder uppdateringen...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Uppdaterar...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>Uppdateringen är klar. Starta om programmet</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Uppdateringen avbröts</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Fyll hela sidan</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>Uppe till vänster</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>Uppe i mitten</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>Uppe till höger</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Mitten till vänster</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Mitten</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Mitten till höger</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>Nere till vänster</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>Nere i mitten</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>Nere till höger</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Ingen vattenstämpel</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Lägg till vattenstämpel</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Innehåll</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Välj en bild som vattenstämpel</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Teckensnitt</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Teckenstorlek</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Färg</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Genomskinlighet</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Placering</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Ogenomskinlig</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Halvgenomskinlig</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Vågrät</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Lodrät</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>Lutande</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Bildfiler (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>WhiteboardModule</name>
    <message>
        <source>展台</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>实时展示画面，支持批注和录制</source>
        <translation>Livepresentation, med anteckningar och inspelning</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Bildeffekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Filformat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Namngivning</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namnprefix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Ange prefix</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Ta bild</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Gråskala</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Svartvitt</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Svartvitt, stämplar i färg</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Löpnummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum och tid</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Inget suffix</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Stoppa inspelning</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Starta inspelning</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Kameran är inte initierad</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Vyn är inte initierad</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Kan inte hämta den aktuella bildrutan</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Kan inte sammanställa skärmbilden</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Kunde inte spara bilden</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Wi-Fi-kameror</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Sök efter kameror (routerläge)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Sök</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Lägg till markerade</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Lägg till via adress</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Senaste (klicka för att fylla i, högerklicka för att ta bort)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>Stationsinställningar (STA)</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Visa lösenord</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Valfritt; lämna tomt för automatiskt</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Lösenord:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>Statisk IP:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>Aktivera STA</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Anslut kameran till routerns Wi-Fi ovan (STA-läge)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>Återställ AP-läge</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>Rensa kamerans STA-inställningar och återställ dess egen surfzon (AP-läge)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Sparade inställningar (klicka för att fylla i, högerklicka för att ta bort)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Stoppa sökning</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Söker efter kameror i det lokala nätverket</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Ingen kamera hittades. Kontrollera att den är på eller ansluten till routern.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Tillagda kameror: %1; kunde inte anslutas: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Wi-Fi-kamera %1 har lagts till</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>%1 Wi-Fi-kameror har lagts till</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>Kan inte ansluta till de valda kamerorna. Kontrollera nätverket</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>Kan inte ansluta till kameran på %1. Kontrollera IP-adressen och nätverket</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>Statisk IP: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Lägg till eller välj en Wi-Fi-kamera först</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Ange SSID</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>Det gick inte att aktivera STA-läge</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>STA-läge aktiverat</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>AP-läge återställt</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>Det gick inte att återställa AP-läge</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Dölj lösenord</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Wi-Fi-kameror kräver tillverkarens kamerabibliotek libml_camera.so; Wi-Fi är inte tillgängligt</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Automatisk</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Tidsinställd</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Ingen beskärning</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Automatisk beskärning</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Automatisk, flera bilder</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Anpassad</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Anpassad (rektangel)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Originalbild</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Gråskala</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Svartvitt</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Svartvitt, stämplar i färg</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Löpnummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum och tid</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Inget suffix</translation>
    </message>
</context>
</TS>
