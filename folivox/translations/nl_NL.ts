<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Annuleren</translation>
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
        <translation>Barcode</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Barcodes lezen: één of meerdere codes, diverse uitvoerformaten</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Handmatige opname</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Automatische opname</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Intervalopname</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Eén code</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Meerdere codes</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Webadres openen</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Niet bijsnijden</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Automatisch (meerdere)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Aangepast</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Aangepast (rechthoek)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Origineel</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Grijswaarden</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Zwart-wit</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Zwart-wit (stempels behouden)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (afbeelding)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Text+JPG</source>
        <translation>Tekst + JPG</translation>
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
        <translation>Volgnummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum en tijd</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Geen suffix</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Barcode-inhoud</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Opnamemodus</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Opname-interval</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Scanmodus</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Bijsnijden</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Beeldeffect</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Uitvoerformaat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Naamgeving</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Voorvoegsel</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Voorvoegsel invoeren</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starten</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>Barcodes lezen is niet beschikbaar</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Kan geen beeld van de camera ophalen</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Geen barcode gevonden</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Kan de barcodelijst niet schrijven: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Geen barcode of webadres gevonden</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Paginabereik aanpassen</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Sleep de punten om de hoeken en de rug aan te passen, sleep de vierkantjes om de paginaranden aan te passen, dubbelklik op een vierkantje om die rand recht te trekken. Muiswiel om te zoomen, middelste muisknop of spatie plus slepen om te verschuiven; Ctrl+Z ongedaan maken, Ctrl+Y opnieuw, Ctrl+0 passend in venster, Ctrl+R bereik herstellen.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>Automatische detectie mislukt; dit is een handmatig referentiekader. Lijn het uit met de werkelijke randen van het papier.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>Een deel van de pagina&apos;s valt buiten de foto; alleen het zichtbare bereik kan worden bevestigd.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Paginaranden</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Afbeeldingsgebieden</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Geselecteerd afbeeldingsgebied verwijderen</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Automatische detectie herstellen</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Sleep de vierkantjes om de paginaranden aan te passen, dubbelklik op een vierkantje om die rand recht te trekken</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Afbeeldingsgebieden: sleep op een lege plek om een kader toe te voegen, sleep binnen een kader om het te verplaatsen, sleep aan de hoeken om de vorm te wijzigen, Delete verwijdert het; Ctrl+Z ongedaan maken, Ctrl+Y opnieuw.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Annuleren, origineel houden</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Deze randen gebruiken</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>De huidige paginaranden bevestigen en verwerken</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Randen door de gebruiker bevestigd; controleer of de paginaranden en de tekst volledig zijn.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>De hoeken moeten binnen de foto liggen en mogen elkaar niet kruisen of overlappen.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>De fysieke paginaranden zijn ongeldig of onderbroken; pas de hoeken, de curven en de rug aan.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Houd de controlepunten van de rug binnen de foto.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>De rug moet ononderbroken tussen de linker- en de rechterpagina lopen, zonder terug te buigen of te kruisen.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>Een curve valt buiten de foto of kruist een andere; pas de randcurven van de pagina&apos;s en de rug aan.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Boek</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Boeken scannen, met splitsing in losse pagina&apos;s</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Tekstregels verfijnen, even geduld…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Rug en paginaranden corrigeren…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Afgevlakte afbeelding maken…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Zwart-witafbeelding maken…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Paginaoppervlak afvlakken…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Tekstregels corrigeren…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Vingers op de pagina opsporen en verwijderen…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Paginagebied analyseren…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>Pas bij pagina&apos;s met afbeeldingen het gebied van beide pagina&apos;s aan. De originele foto is bewaard.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>De boekscanmodellen zijn niet beschikbaar. De originele foto is bewaard.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>De paginafoto kan niet worden gelezen. De originele foto is bewaard.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Paginaverwerking niet geslaagd. De originele foto is bewaard. Controleer het paginagebied of de opmaak.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Pagina&apos;s detecteren en afvlakken…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Paginaverwerking geannuleerd. De originele foto is bewaard.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Time-out bij de paginaverwerking. De originele foto is bewaard.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Pagina&apos;s afgevlakt</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Pagina&apos;s afgevlakt. Controleer de afbeeldingsgebieden en de tekst eromheen.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>De geometrie is gecorrigeerd, maar het oppervlak kon niet worden afgevlakt. Controleer het resultaat.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>De zichtbare pagina&apos;s zijn afgevlakt. Een deel van het papier valt buiten de foto; controleer of de paginaranden en de inhoud volledig zijn.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Afgevlakt. Controleer de inhoud bij de paginaranden en de rug.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>De paginaverwerking duurde te lang en is gestopt; de originele foto is bewaard. U kunt het paginagebied aanpassen en het opnieuw proberen.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>De paginarand snijdt mogelijk door tekst; de originele foto is bewaard. Verplaats de paginarand naar buiten en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>De pagina ligt dicht bij de rand van de foto, dus kan niet worden bevestigd dat er geen tekst is afgesneden; de originele foto is bewaard. Breng het hele boek in beeld of pas het paginagebied aan en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>De paginaverwerking is niet voltooid; de originele foto is bewaard. U kunt het gebied controleren, handmatig aanpassen en het opnieuw proberen.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>De afbeelding is leeg</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Paginaverwerking mislukt; de originele foto is bewaard.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>Er is geen opengeslagen boek in de foto gevonden. De originele foto is bewaard. Leg het opengeslagen boek volledig in beeld en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>De map bestaat niet</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>Het bestand bestaat niet</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>Geen gewoon bestand</translation>
    </message>
    <message>
        <source>不是文件夹</source>
        <translation>Geen map</translation>
    </message>
    <message>
        <source>文件夹为空</source>
        <translation>De map is leeg</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Kan niet worden gelezen</translation>
    </message>
    <message>
        <source>模型缺少字符字典</source>
        <translation>Het model heeft geen tekenwoordenboek</translation>
    </message>
    <message>
        <source>模型输出与其字符字典不符</source>
        <translation>De uitvoer van het model komt niet overeen met het tekenwoordenboek ervan</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。
%1：%2</source>
        <translation>De boekscanmodellen zijn niet beschikbaar. De originele foto is bewaard.
%1: %2</translation>
    </message>
    <message>
        <source>书页为表格或多栏混排，无法自动测量页面弯曲，原图已保留。可点击“调整当前书页范围”手动设定书页后重试。</source>
        <translation>De pagina is een tabel of heeft een gemengde opmaak met meerdere kolommen, dus de kromming kan niet automatisch worden gemeten. De originele foto is bewaard. Klik op “Paginabereik aanpassen” om de pagina handmatig in te stellen en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>书页正文太少，无法测量页面弯曲，原图已保留。可点击“调整当前书页范围”手动设定书页后重试。</source>
        <translation>De pagina bevat te weinig tekst om de kromming te meten. De originele foto is bewaard. Klik op “Paginabereik aanpassen” om de pagina handmatig in te stellen en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>书页展平完成。正文太少、无法测量文字弯曲的书页已按书页轮廓展平，请检查结果。</source>
        <translation>Pagina&apos;s afgevlakt. Pagina&apos;s met te weinig tekst om de kromming van de regels te meten, zijn afgevlakt op basis van de paginacontour; controleer het resultaat.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Eén pagina scannen</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Meerdere pagina&apos;s scannen</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Enkele pagina</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Twee pagina&apos;s, links-rechts</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Twee pagina&apos;s, rechts-links</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Twee pagina&apos;s samengevoegd</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Automatisch (hoofdpagina)</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Linkerpagina</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Rechterpagina</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Fijn</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (afbeelding)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Tekst (OCR)</translation>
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
        <translation>Scannen</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Verwerken…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Boekfoto openen</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Afbeeldingen (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Opnamemodus</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Opname-interval</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Scanmodus</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Paginamodus</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>Enkele pagina levert alleen de gekozen kant van het opengeslagen boek; twee pagina&apos;s links-rechts levert eerst de linker- en dan de rechterpagina; rechts-links eerst de rechter- en dan de linkerpagina; samengevoegd levert één liggende afbeelding.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Te bewaren pagina</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>Automatisch kiest de volledige pagina die het grootste deel van het beeld vult; lijken beide op elkaar, dan wordt eerst de linkerpagina genomen en blijft die kant na een scan behouden. Kies opnieuw Automatisch om opnieuw te bepalen.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Linker-/rechterpagina wisselen</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Beeldeffect</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Zwart-witkwaliteit</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Illustraties in grijstinten</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>Indien aangevinkt, wordt tekst zwart-wit, terwijl foto&apos;s en illustraties hun tinten behouden. Indien niet aangevinkt, worden ook foto&apos;s en illustraties puur zwart-wit.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Vingers verwijderen</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Alleen vingers op de lege paginamarges worden weggewerkt; vingers over tekst, afbeeldingen of stempels blijven zoals ze zijn.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Uitvoerformaat</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>Kies voor fijne zwart-wittekst PNG of PDF; die zijn verliesvrij. JPG maakt de randen van de tekst onscherp.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Herkenningstaal</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Naamgeving</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Voorvoegsel</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Voorvoegsel invoeren</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Paginabereik aanpassen</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Legt het huidige beeld vast; sleep de paginaranden en de rug en verwerk daarna</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Boekfoto openen…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporteren</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Tekst en achtergrond worden zwart-wit; gedetecteerde rode en blauwe stempels behouden hun kleur.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Behoudt fijnere randen van letters; grotere afbeeldingen.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Kleinere afbeeldingen, makkelijk te bekijken en te delen.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Huidige pagina: wachten op paginadetectie</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Huidige pagina: gekozen pagina niet gevonden</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Huidige pagina: de enige pagina</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>rechterpagina</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>linkerpagina</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (handmatig)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (behouden)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (automatisch)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Huidige pagina: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Camera niet geïnitialiseerd</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Kan de afbeelding niet ophalen</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Kan de originele foto niet opslaan. Controleer de opslagmap of de schijfruimte.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Paginaverwerking mislukt; er is geen scan gemaakt. %1
De originele foto staat in: %2; klik op “Paginabereik aanpassen” om deze handmatig te verwerken.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Paginaverwerking niet voltooid: %1
Originele foto: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>%1 pagina(&apos;s) konden niet naar de opslagmap worden geschreven en staan niet in de lijst: %2
Controleer de vrije ruimte en de schrijfrechten; het origineel staat in: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Paginaverwerking gestopt: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Paginaverwerking geannuleerd. De originele foto is bewaard.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>De pagina&apos;s konden niet naar de opslagmap worden geschreven.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Er is een fout opgetreden bij het verwerken of opslaan van de afbeelding.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>%1 pagina(&apos;s) in de cache kunnen niet worden gelezen en zijn niet geëxporteerd.</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Kan de boekfoto niet openen: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Opslaan mislukt: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>De gekozen pagina is niet gevonden. Pas de positie aan of kies opnieuw automatisch de hoofdpagina.</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>De opgeslagen paginaranden en verwerkingsopties zijn geladen; pas ze aan en verwerk opnieuw.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>De gekozen pagina is niet gevonden; de originele foto is bewaard. Breng de gekozen pagina in beeld of kies opnieuw automatisch de hoofdpagina.</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>Onvoldoende geheugen om de twee pagina&apos;s samen te voegen; de originele foto is bewaard. Sluit andere programma&apos;s en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>Paginadetectie is niet beschikbaar; het paginabereik kan niet worden aangepast.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Paginabereik detecteren…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Geannuleerd; de originele foto is ongewijzigd</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>De laatste scan is niet voltooid. De foto staat in: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Scan gestopt. De originele foto is bewaard: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Linksom draaien</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Rechtsom draaien</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Omhoog</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Omlaag</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Deze pagina in de cache is beschadigd en kan niet worden gelezen; ze wordt niet geëxporteerd.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Onleesbaar</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>De vastgelegde afbeelding kon niet naar de cachemap %1 worden geschreven.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Deze afbeelding uit de cache verwijderen?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Helderheid</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Verzadiging</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Scherpte</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Versterking</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Tint</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Witbalansmodus</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Automatische witbalans</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Handmatige witbalans</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Kleurtemperatuur</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>LED-helderheid</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Belichtingsmodus</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Handmatig</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Belichtingstijd</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Scherpstelmodus</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Autofocus (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Handmatig scherpstellen (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Scherpstelafstand</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Tegenlichtcompensatie</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Netfrequentie</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Uit</translation>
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
        <translation>Diafragma</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Pannen</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Kantelen</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Beeld</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Camerabesturing</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Eigenschappen</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Camera-eigenschappen</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>De camera is losgekoppeld; de eigenschappen kunnen niet meer worden gewijzigd</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Deze camera kan de scherpstelafstand niet instellen</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Standaard herstellen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Uit</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Aan</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Batterij</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>De camera heeft deze instelling geweigerd; de huidige waarde wordt weer getoond</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Standaardwaarden herstellen mislukt. Probeer het opnieuw</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Sommige camera-eigenschappen konden niet worden gelezen</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Kan de camera-eigenschappen niet lezen</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Begrepen</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Toegang tot de camera is niet toegestaan. Sta deze toe onder “Systeemrechten” in de instellingen</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>De invoerafbeelding is leeg</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Verwerken...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Bijsnijden...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>De bijsnijranden kunnen niet veilig worden gecorrigeerd. Pas het bijsnijgebied aan en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Effect toepassen...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Gereed</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>“Zwart-wit (stempels behouden)” vereist het modelbestand voor stempeldetectie seal_detector.onnx, dat niet is gevonden; de afbeelding is niet opgeslagen.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>“Grijswaarden” vereist het modelbestand voor afbeeldingsbescherming seal_detector.onnx, dat niet is gevonden; de afbeelding is niet opgeslagen.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Het beeldeffect is mislukt. Controleer de modelbestanden en probeer het opnieuw.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Zoeken...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Talen kiezen</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>%1 talen gekozen</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Invoerbewaking</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfoon</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Toestemming aanvragen…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Toegestaan</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Nog niet aangevraagd</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Niet toegestaan</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Beperkt door het systeem of uw organisatie</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Beheerd door het systeem</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Ondersteund</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Gedetecteerd, nog niet ondersteund</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Gedetecteerd, VID/PID onleesbaar</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Ander videoapparaat</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (bevestigd)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Overig</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Applicatie: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>Besturingssysteem: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Kernel: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Architectuur: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>Toestemming %1: %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Apparatenlijst wordt nog opgebouwd</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Diagnose niet beschikbaar</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Apparaatdiagnose niet beschikbaar, foutcode: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Geen aangesloten apparaten gevonden</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>%1 in totaal</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>%1 van %2 getoond</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Naamloos apparaat</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Niet beschikbaar</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>Apparaat-ID afgekapt</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Ondersteund door de SDK (openen kan toch mislukken)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Apparaatdiagnose</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Controleert dit systeem en de aangesloten videoapparaten. Wordt vanzelf bijgewerkt wanneer een apparaat wordt aangesloten of verwijderd.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Systeemoverzicht</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Apparaten aangesloten op deze computer</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Verbinding</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Apparaatgegevens kopiëren</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Diagnose exporteren</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Apparaatgegevens gekopieerd</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>ZIP-bestanden (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Diagnose exporteren…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Geëxporteerd naar:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Kan geen tijdelijke map voor de diagnose maken</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Kan het diagnoseoverzicht niet schrijven</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Kan de logboeken niet kopiëren</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Kan de crashbestanden niet kopiëren</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Kan het diagnosearchief niet maken</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Kan het doelbestand niet schrijven</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Kan het diagnosearchief niet opslaan</translation>
    </message>
</context>
<context>
    <name>DocumentModule</name>
    <message>
        <source>文档</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>扫描文档，支持自动裁剪、多页扫描、证件扫描</source>
        <translation>Documenten scannen, met automatisch bijsnijden, meerdere pagina&apos;s en identiteitsbewijzen</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Eén pagina scannen</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Meerdere pagina&apos;s scannen</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>ID-kaart scannen</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Beide zijden, naast elkaar</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Beide zijden, onder elkaar</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (afbeelding)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Tekst (OCR)</translation>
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
        <translation>Scannen</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Opnamemodus</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Opname-interval</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Scanmodus</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Bijsnijden</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Beeldeffect</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Uitvoerformaat</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Herkenningstaal</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Naamgeving</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Voorvoegsel</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Voorvoegsel invoeren</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporteren</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Afbeelding opslaan mislukt</translation>
    </message>
</context>
<context>
    <name>FocusPopup</name>
    <message>
        <source>自动对焦</source>
        <translation>Autofocus</translation>
    </message>
    <message>
        <source>手动对焦</source>
        <translation>Handmatig scherpstellen</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Dichtbij</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Veraf</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Minimaliseren</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximaliseren</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Vorig formaat</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Overslaan</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Ongeldige bestandsnaam: deze mag niet leeg zijn en geen &quot;/&quot;, &quot;\&quot; of &quot;..&quot; bevatten</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Watermerk toevoegen...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Afbeeldingsconversie mislukt</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Watermerk toegevoegd</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Het beeldeffect is mislukt. Controleer de modelbestanden en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Omzetten naar grijswaarden...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Omgezet naar grijswaarden</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Afbeelding draaien...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Gedraaid</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Afbeelding bijsnijden...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>De bijsnijranden kunnen niet veilig worden gecorrigeerd. Pas het bijsnijgebied aan en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Bijgesneden</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Documentranden detecteren...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Detectie voltooid</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Ongeldige afbeelding of ongeldig pad</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Afbeelding opslaan...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Opslaan mislukt, foutcode: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Opgeslagen</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Automatisch bijsnijden...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Bijsnijden...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>De invoerafbeelding is leeg</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Draaien...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Effect toepassen...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Gereed</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Foto&apos;s maken en opslaan als JPG-, PNG- of BMP-afbeelding</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Documenten scannen en opslaan als afbeeldingen of PDF-documenten</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Barcodes lezen; afbeeldingen opslaan of de codes exporteren volgens de instellingen</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Livebeeld met aantekeningen op het whiteboard; geannoteerde afbeeldingen opslaan</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Boeken scannen en afbeeldingen of documenten opslaan volgens de instellingen</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Rondleiding: toont deze tips opnieuw</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Wijzigt de taal van de interface</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Software instellen; instellingen en logboeken exporteren</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Kies de camera, de resolutie en de beeldinstellingen</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Voorbeeld draaien, in- en uitzoomen</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Kies de opnamemodus, de bijsnijdmodus, het uitvoerformaat en meer</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>条码</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Boekscan</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Rondleiding</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Boek</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolutie</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Wifi-camera&apos;s</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Selecteren</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Bladeren</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Watermerk</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Scherpstellen</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Linksom draaien</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Rechtsom draaien</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Uitzoomen</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Inzoomen</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Volledig scherm sluiten</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Volledig scherm</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Selectie verwijderen</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Niets selecteren</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Bevriezen</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Pengrootte</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Kleur</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Verplaatsen</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rechthoek</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Lijn</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Pijl</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Potlood</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Gum</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Donker</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Controleren op updates</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporteren</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Logboeken en diagnose</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Kies een kleur</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Verwijderen bevestigen</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Deze afbeelding verwijderen?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Kan het bestand niet verwijderen: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>De geselecteerde afbeelding verwijderen?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>De %1 geselecteerde afbeeldingen verwijderen?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Bestanden die niet konden worden verwijderd: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>De geselecteerde afbeeldingen uit de cache verwijderen?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Kies de uitvoermap</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Instellingen voor %1
(in ontwikkeling...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Er is geen online helppagina ingesteld. Klik op “Rondleiding” om de basisstappen te leren.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Kan de helppagina niet openen: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Werkelijke grootte</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Aan venster aanpassen</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Wachten op toestemming voor de camera…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>De toegang tot de camera wordt beperkt door het systeem of uw organisatie</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Toegang tot de camera is niet toegestaan. Sta deze toe onder “Systeemrechten” in de instellingen</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Camera&apos;s zoeken...
Als er lang niets gebeurt, probeer dan een andere USB-poort of start de camera opnieuw</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Geen camera gevonden
Sluit een documentcamera aan of controleer de USB-kabel</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>De camera is losgekoppeld
Sluit deze opnieuw aan</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Naam wijzigen</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Selectie verwijderen</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Melding</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>De afbeeldingsgegevens zijn ongeldig</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Kan geen tijdelijk bestand maken</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Het bestand bestaat niet meer en kan niet worden hernoemd</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Ongeldige bestandsnaam</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Er bestaat al een bestand met die naam</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Naam wijzigen mislukt</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Bijwerken mislukt: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>U gebruikt al de nieuwste versie</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Update voorbereiden...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Wifi-camera verbonden: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Camera verbonden: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Wifi-camera losgekoppeld: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Camera losgekoppeld: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Vereist het modelbestand seal_detector.onnx (detectie van afbeeldingen en stempels); zonder dit bestand mislukt een opname, met vermelding van de reden, en wordt er geen afbeelding opgeslagen.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>De afbeelding kon niet worden opgeslagen; ze wordt bewaard en bij de volgende opname opgeslagen.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>De afbeelding kon niet worden opgeslagen en ook niet worden bewaard.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Er is geen tekst herkend</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Het uitvoerbestand is leeg</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>De herkende tekst komt niet overeen met de gekozen OCR-taal</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Het geschreven Word- of Excel-bestand is ongeldig</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Kan het uitvoerbestand niet lezen</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Het geëxporteerde bestand heeft de controle niet doorstaan</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Het voorvoegsel van de bestandsnaam mag geen padscheidingsteken of “..” bevatten: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>De afbeelding is leeg en kan niet worden opgeslagen</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Er is geen uitvoermap ingesteld</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Kan de map niet maken: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Opslaan mislukt: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Opslaan mislukt: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Er zijn geen afbeeldingen om op te slaan</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>Kan de PDF niet maken: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Er zijn geen afbeeldingen om te exporteren</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Kies eerst een OCR-taal</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Excel-export mislukt: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>OCR-export mislukt. Controleer de rechten van de uitvoermap, de vrije schijfruimte en of OCR beschikbaar is</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>De OCR-export is ongeldig: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>OCR mislukt: %1. Er is geen bestand opgeslagen</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>Het afgewerkte OCR-Word-bestand is ongeldig: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>OCR naar Word mislukt: %1. Er is geen bestand opgeslagen</translation>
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
        <translation>Snel foto&apos;s maken, met aftellen en serieopnamen</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Foto maken</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Opnamemodus</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Opname-interval</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Bijsnijden</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Beeldeffect</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Uitvoerformaat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Naamgeving</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Voorvoegsel</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Voorvoegsel invoeren</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Kies de uitvoermap</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Camera niet geïnitialiseerd</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Kan de afbeelding niet ophalen</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Afbeelding opslaan mislukt</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Er is geen geldige afbeelding gemaakt</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Afbeeldingsgebieden moeten binnen de foto liggen, hun hoeken mogen elkaar niet kruisen en er zijn maximaal 64 gebieden.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Update voorbereiden mislukt</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Opname loopt al</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Ongeldige videoresolutie: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Kan de recorder niet maken</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Kan de opname niet starten</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Opslaan mislukt. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Druk op slechts één pedaal en niet tegelijk op een andere toets.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Indrukken</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Loslaten</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Indrukken, loslaten, bevestigen</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>Voetpedalen kunnen op dit platform nog niet worden gekoppeld</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>Luisteren naar invoer is niet beschikbaar. Start de applicatie opnieuw en probeer het nog eens</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Niet gekoppeld</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Niet verbonden. Sluit het pedaal aan; na het wisselen van poort moet u het mogelijk opnieuw inleren</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>Het pedaal is niet te onderscheiden van een ander apparaat. Leer het opnieuw in</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Verbonden</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Uitgeschakeld</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Sta invoerbewaking toe, kom dan terug en probeer het opnieuw</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Laat het pedaal eerst los en druk het daarna in om te scannen</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Voetpedaal</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>Zodra een pedaal is gekoppeld, scant u door het in te drukken.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Pedaalkoppeling</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Voetpedaal inschakelen</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>Na het inleren scant elke druk op het pedaal in de huidige module. Dit werkt alleen als het hoofdvenster op de voorgrond staat en er geen afbeelding wordt verwerkt.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Gekoppeld apparaat</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Triggertoets</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Opnieuw inleren</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Pedaal inleren</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Ontkoppelen</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Voetpedaal inleren</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Druk het pedaal één keer in en laat het los. Tijdens het inleren wordt niets gescand.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>Wachten op indrukken</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Deze koppeling gebruiken</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Herkend</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Apparaat: %1
Toets: %2
Controleer of dit uw pedaal is.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Het apparaat is losgekoppeld. Druk het pedaal opnieuw in.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Time-out bij het inleren; de koppeling is niet gewijzigd. Probeer het opnieuw.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Standaardcompressie</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Lage compressie</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Hoge compressie</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Afbeeldingen</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Voetpedaal</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Systeemrechten</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Apparaatdiagnose</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Beeldcompressie</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Boekscan</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (afbeelding)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (afbeelding)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Originele boekfoto&apos;s bewaren</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Bewaart de originele foto&apos;s om ze later opnieuw te verwerken; gebruikt extra schijfruimte.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Slaat de originele foto&apos;s op, vóór bijsnijden en afvlakken, zodat pagina&apos;s opnieuw kunnen worden aangepast; gebruikt extra schijfruimte. Geldt voor volgende scans. Indien uitgeschakeld, worden de originelen van met succes opgeslagen pagina&apos;s verwijderd bij de volgende scan of bij het afsluiten; die van mislukte, geannuleerde of onvolledig geëxporteerde scans blijven bewaard. Pagina&apos;s waarvan de originelen zijn verwijderd, kunnen niet opnieuw worden aangepast.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Standaard herstellen</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>De camera die op toestemming wachtte, is losgekoppeld</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>De toegang tot de camera wordt beperkt door het systeem of uw organisatie</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Toegang tot de camera is niet toegestaan. Sta deze toe onder “Systeemrechten” in de instellingen</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Verwerken...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Suite voor documentcamera&apos;s</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Starten…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Afbeeldingen: %1</translation>
    </message>
</context>
<context>
    <name>SystemPermissionPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>用于实时预览、拍照和录像</source>
        <translation>Voor het livebeeld, foto&apos;s en video-opnamen</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfoon</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Alleen gebruikt bij het opnemen van geluid</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Invoerbewaking (voetpedaal)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Voor het inleren van het voetpedaal en scannen ermee. Sta dit toe in de macOS-systeeminstellingen; open de applicatie opnieuw als het systeem daarom vraagt.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Toegestaan</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Nog niet aangevraagd</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Niet toegestaan</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Beperkt door het systeem of uw organisatie</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Beheerd door het systeem</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Toestemming aanvragen…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Toegang aanvragen</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Systeeminstellingen openen</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>De actie voor de toestemming kon niet worden uitgevoerd. Probeer het later opnieuw</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Software-update</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Controleren op updates...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Nu bijwerken</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Huidige versie: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Update annuleren</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Nieuwe versie beschikbaar: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>De nieuwe versie kan worden geïnstalleerd</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Downloaden...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Downloaden... (%1 MB)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Downloaden... %1%</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Update toepassen...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Update voorbereiden...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Bijwerken...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>De update is klaar. Start de applicatie opnieuw</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Update geannuleerd</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Hele pagina vullen</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>Linksboven</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>Midden boven</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>Rechtsboven</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Midden links</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Midden</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Midden rechts</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>Linksonder</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>Midden onder</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>Rechtsonder</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Geen watermerk</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Watermerk toevoegen</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Inhoud</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Afbeelding als watermerk kiezen</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Afbeelding</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Lettertype</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Lettergrootte</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Kleur</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparantie</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stijl</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Positie</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Ondoorzichtig</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Halfdoorzichtig</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Horizontaal</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Verticaal</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>Schuin</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Afbeeldingsbestanden (*.png *.jpg *.jpeg *.bmp)</translation>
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
        <translation>Livepresentatie, met aantekeningen en opname</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Beeldeffect</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Uitvoerformaat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Naamgeving</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Voorvoegsel</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Voorvoegsel invoeren</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Foto maken</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Origineel</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Grijswaarden</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Zwart-wit</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Zwart-wit (stempels behouden)</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Volgnummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum en tijd</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Geen suffix</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Opname stoppen</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Opname starten</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Camera niet geïnitialiseerd</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Weergave niet geïnitialiseerd</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Kan het huidige beeld niet ophalen</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Kan de schermafbeelding niet samenstellen</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Afbeelding opslaan mislukt</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Wifi-camera&apos;s</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Camera&apos;s zoeken (routermodus)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Selectie toevoegen</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Handmatig toevoegen</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Verbind</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Recent (klik om in te vullen, rechtsklik om te verwijderen)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>STA-instellingen (station)</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Wachtwoord tonen</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Optioneel; leeg laten voor automatisch</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>Vast IP:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>STA inschakelen</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Verbind de camera met het wifi-netwerk van de router hierboven (STA-modus)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>AP-modus herstellen</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>De STA-instellingen van de camera wissen en de eigen hotspot herstellen (AP-modus)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Opgeslagen instellingen (klik om in te vullen, rechtsklik om te verwijderen)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Zoeken stoppen</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Lokaal netwerk doorzoeken naar camera&apos;s</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Geen camera gevonden. Controleer of deze aan staat of met de router is verbonden.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Camera&apos;s toegevoegd: %1; geen verbinding: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Wifi-camera %1 toegevoegd</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>%1 wifi-camera&apos;s toegevoegd</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>Kan geen verbinding maken met de geselecteerde camera&apos;s. Controleer het netwerk</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>Kan geen verbinding maken met de camera op %1. Controleer het IP-adres en het netwerk</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>Vast IP: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Voeg eerst een wifi-camera toe of kies er een</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Voer de SSID in</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>STA-modus inschakelen mislukt</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>STA-modus ingeschakeld</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>AP-modus hersteld</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>AP-modus herstellen mislukt</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Wachtwoord verbergen</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Wifi-camera&apos;s hebben de camerabibliotheek van de fabrikant nodig, libml_camera.so; wifi is niet beschikbaar</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Handmatige opname</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Automatische opname</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Intervalopname</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Niet bijsnijden</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Automatisch (meerdere)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Aangepast</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Aangepast (rechthoek)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Origineel</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Grijswaarden</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Zwart-wit</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Zwart-wit (stempels behouden)</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Volgnummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum en tijd</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Geen suffix</translation>
    </message>
</context>
</TS>
