<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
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
        <translation>Codici a barre</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Lettura di codici a barre: uno o più codici, molti formati di output</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Scatto manuale</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Scatto automatico</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Scatto temporizzato</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Codice singolo</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Codici multipli</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Apri indirizzo web</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Nessun ritaglio</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Ritaglio automatico</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Ritaglio automatico multiplo</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Personalizzato (rettangolo)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Immagine originale</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Scala di grigi</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Bianco e nero</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Bianco e nero, timbri a colori</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (immagine)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Text+JPG</source>
        <translation>Testo + JPG</translation>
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
        <translation>Numero progressivo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Data e ora</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Nessun suffisso</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Contenuto del codice</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Modalità di scatto</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervallo di scatto</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Modalità di lettura</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Tipo di ritaglio</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Effetto di output</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato di output</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Denominazione file</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefisso del nome</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Inserisci prefisso</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Scansiona</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Avvia</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>Lettura dei codici a barre non disponibile</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Impossibile ottenere l&apos;immagine dalla fotocamera</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Nessun codice a barre trovato</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Impossibile scrivere l&apos;elenco dei codici: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Nessun codice a barre o indirizzo web trovato</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Regola area delle pagine</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Trascina i punti tondi per regolare gli angoli e il dorso, trascina i quadratini per regolare i bordi della pagina, fai doppio clic su un quadratino per raddrizzarne il bordo. Rotellina per lo zoom, tasto centrale o Spazio e trascina per spostare la vista; Ctrl+Z annulla, Ctrl+Y ripeti, Ctrl+0 adatta alla finestra, Ctrl+R ripristina l&apos;area.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>Rilevamento automatico non riuscito: questo è un riquadro di riferimento manuale, allinealo ai bordi reali del foglio.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>Parte delle pagine è fuori dalla foto; si può confermare solo l&apos;area visibile.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Bordi delle pagine</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Aree immagine</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Elimina area immagine selezionata</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Ripristina rilevamento automatico</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Trascina i quadratini per regolare i bordi della pagina, fai doppio clic su un quadratino per raddrizzarne il bordo</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Aree immagine: trascina su uno spazio vuoto per aggiungere un riquadro, trascina all&apos;interno di un riquadro per spostarlo, trascina gli angoli per modificarne la forma, Canc lo elimina; Ctrl+Z annulla, Ctrl+Y ripeti.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Annulla, mantieni originale</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Usa questi bordi</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Conferma i bordi attuali delle pagine ed elabora</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Bordi confermati dall&apos;utente: verifica che i bordi delle pagine e il testo siano completi.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Gli angoli devono trovarsi all&apos;interno della foto e non possono incrociarsi né sovrapporsi.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>I bordi fisici della pagina non sono validi o sono interrotti; regola angoli, curve e dorso.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Mantieni i punti di controllo del dorso all&apos;interno della foto.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>Il dorso deve estendersi senza interruzioni tra la pagina sinistra e quella destra, senza ripiegarsi né incrociarsi.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>Una curva esce dalla foto o ne incrocia un&apos;altra; regola le curve dei bordi della pagina e il dorso.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Libro</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Scansione di libri, con divisione delle pagine</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Rifinitura delle righe di testo, attendere…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Correzione del dorso e dei bordi delle pagine…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Generazione dell&apos;immagine appiattita…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Generazione dell&apos;immagine in bianco e nero…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Appiattimento della superficie della pagina…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Correzione delle righe di testo…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Rilevamento e rimozione delle dita che tengono la pagina…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Analisi dell&apos;area della pagina…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>Per le pagine con immagini, regola l&apos;area delle due pagine. La foto originale è stata conservata.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>I modelli per la scansione dei libri non sono disponibili. La foto originale è stata conservata.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>Impossibile leggere l&apos;immagine della pagina. La foto originale è stata conservata.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Elaborazione della pagina non riuscita. La foto originale è stata conservata. Verifica l&apos;area della pagina o il layout.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Rilevamento e appiattimento delle pagine…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Elaborazione delle pagine annullata. La foto originale è stata conservata.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Tempo scaduto per l&apos;elaborazione delle pagine. La foto originale è stata conservata.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Pagine appiattite</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Pagine appiattite. Controlla le aree immagine e il testo circostante.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>La geometria è stata corretta, ma non è stato possibile appiattire la superficie. Controlla il risultato.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>Le pagine visibili sono state appiattite. Parte del foglio è fuori dalla foto; verifica che i bordi e il contenuto delle pagine siano completi.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Appiattimento completato. Controlla il contenuto vicino ai bordi delle pagine e al dorso.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>L&apos;elaborazione delle pagine ha richiesto troppo tempo ed è stata interrotta; la foto originale è stata conservata. Puoi regolare l&apos;area delle pagine e riprovare.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>Il bordo della pagina potrebbe tagliare il testo; la foto originale è stata conservata. Sposta il bordo della pagina verso l&apos;esterno e riprova.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>La pagina è troppo vicina al bordo della foto e non è possibile verificare che il testo non sia stato tagliato; la foto originale è stata conservata. Porta l&apos;intero libro nell&apos;inquadratura o regola l&apos;area delle pagine e riprova.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>L&apos;elaborazione delle pagine non è stata completata; la foto originale è stata conservata. Puoi controllare e regolare l&apos;area a mano e riprovare.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>L&apos;immagine è vuota</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Elaborazione delle pagine non riuscita; la foto originale è stata conservata.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>Nessun libro aperto trovato nella foto. La foto originale è stata conservata. Posiziona il libro aperto interamente nell&apos;inquadratura e riprova.</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>La cartella non esiste</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>Il file non esiste</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>Non è un file normale</translation>
    </message>
    <message>
        <source>不是文件夹</source>
        <translation>Non è una cartella</translation>
    </message>
    <message>
        <source>文件夹为空</source>
        <translation>La cartella è vuota</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Illeggibile</translation>
    </message>
    <message>
        <source>模型缺少字符字典</source>
        <translation>Il modello non ha un dizionario dei caratteri</translation>
    </message>
    <message>
        <source>模型输出与其字符字典不符</source>
        <translation>L&apos;output del modello non corrisponde al suo dizionario dei caratteri</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。
%1：%2</source>
        <translation>I modelli per la scansione dei libri non sono disponibili. La foto originale è stata conservata.
%1: %2</translation>
    </message>
    <message>
        <source>书页为表格或多栏混排，无法自动测量页面弯曲，原图已保留。可点击“调整当前书页范围”手动设定书页后重试。</source>
        <translation>La pagina contiene una tabella o un&apos;impaginazione mista su più colonne, quindi non è possibile misurarne automaticamente la curvatura. La foto originale è stata conservata. Fai clic su &quot;Regola area delle pagine&quot; per impostare la pagina a mano e riprova.</translation>
    </message>
    <message>
        <source>书页正文太少，无法测量页面弯曲，原图已保留。可点击“调整当前书页范围”手动设定书页后重试。</source>
        <translation>La pagina contiene troppo poco testo per misurarne la curvatura. La foto originale è stata conservata. Fai clic su &quot;Regola area delle pagine&quot; per impostare la pagina a mano e riprova.</translation>
    </message>
    <message>
        <source>书页展平完成。正文太少、无法测量文字弯曲的书页已按书页轮廓展平，请检查结果。</source>
        <translation>Pagine appiattite. Le pagine con troppo poco testo per misurare la curvatura delle righe sono state appiattite in base al contorno della pagina; controlla il risultato.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Scansione pagina singola</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Scansione più pagine</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Pagina singola</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Due pagine, sinistra-destra</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Due pagine, destra-sinistra</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Doppia pagina unita</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Pagina principale automatica</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Pagina sinistra</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Pagina destra</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Dettagliata</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (immagine)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Testo (OCR)</translation>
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
        <translation>Scansiona</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Elaborazione…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Apri la foto di un libro</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Immagini (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Modalità di scatto</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervallo di scatto</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Modalità di scansione</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Modalità pagine</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>Pagina singola produce solo la pagina scelta della doppia pagina; Due pagine, sinistra-destra produce prima la pagina sinistra, poi la destra; destra-sinistra prima la destra, poi la sinistra; Doppia pagina unita produce un&apos;unica immagine orizzontale.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Pagina da tenere</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>In automatico si preferisce la pagina completa che occupa la maggior parte dell&apos;inquadratura; se le due pagine si equivalgono, la prima volta si prende quella sinistra e dopo la scansione si mantiene il lato scelto. Scegli di nuovo la modalità automatica per ripetere la valutazione.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Cambia pagina sinistra/destra</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Effetto di output</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Qualità bianco e nero</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Illustrazioni in scala di grigi</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>Se selezionata, il testo diventa in bianco e nero mentre foto e illustrazioni mantengono i loro toni. Se deselezionata, anche foto e illustrazioni diventano in puro bianco e nero.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Rimuovi dita sulle pagine</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Vengono rimosse solo le dita sui margini vuoti della pagina; quelle sopra testo, immagini o timbri restano come sono.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato di output</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>Per testo sottile in bianco e nero scegli PNG o PDF, che salvano senza perdita di qualità. JPG sfoca i bordi del testo.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Lingua di riconoscimento</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Denominazione file</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefisso del nome</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Inserisci prefisso</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Regola area delle pagine</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Scatta l&apos;immagine attuale; trascina i bordi delle pagine e il dorso, poi elabora</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Apri la foto di un libro…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Testo e sfondo diventano in bianco e nero; i timbri rossi e blu rilevati mantengono il loro colore.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Mantiene più nitidi i bordi dei tratti; immagini più grandi.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Immagini più piccole, facili da visualizzare e condividere.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Pagina attuale: in attesa del rilevamento delle pagine</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Pagina attuale: pagina scelta non trovata</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Pagina attuale: unica pagina</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>pagina destra</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>pagina sinistra</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (manuale)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (mantenuta)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (automatica)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Pagina attuale: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Fotocamera non inizializzata</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Impossibile ottenere l&apos;immagine</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Impossibile salvare la foto originale. Controlla la cartella di salvataggio o lo spazio su disco.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Elaborazione delle pagine non riuscita; nessuna scansione prodotta. %1
La foto originale si trova in: %2; fai clic su &quot;Regola area delle pagine&quot; per elaborarla a mano.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Elaborazione delle pagine non completata: %1
Foto originale: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>Pagine non scritte nella cartella di salvataggio %2 e non aggiunte all&apos;elenco: %1
Controlla lo spazio su disco e i permessi di scrittura; la foto originale si trova in: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Elaborazione delle pagine interrotta: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Elaborazione delle pagine annullata. La foto originale è stata conservata.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>Impossibile scrivere le pagine nella cartella di salvataggio.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Si è verificato un errore durante l&apos;elaborazione o il salvataggio dell&apos;immagine.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>Pagine in cache illeggibili, non esportate: %1.</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Impossibile aprire la foto del libro: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Salvataggio non riuscito: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>Pagina scelta non trovata. Regola la posizione o scegli di nuovo la pagina principale automatica.</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>Sono stati caricati i bordi delle pagine e le opzioni di elaborazione salvati; puoi regolarli ed elaborare di nuovo.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>Pagina scelta non trovata; la foto originale è stata conservata. Porta la pagina scelta nell&apos;inquadratura o scegli di nuovo la pagina principale automatica.</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>Memoria insufficiente per unire le due pagine; la foto originale è stata conservata. Chiudi gli altri programmi e riprova.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>Rilevamento delle pagine non disponibile; impossibile regolare l&apos;area delle pagine.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Rilevamento dell&apos;area delle pagine…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Annullato; la foto originale non è stata modificata</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>L&apos;ultima scansione non è stata completata. La foto è conservata in: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Scansione interrotta. La foto originale è stata conservata: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Ruota a sinistra</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Ruota a destra</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Sposta su</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Sposta giù</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Questa pagina in cache è danneggiata e non può essere letta; non verrà esportata.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Illeggibile</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>Impossibile scrivere l&apos;immagine acquisita nella cartella della cache %1.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Eliminare questa immagine dalla cache?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrasto</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Nitidezza</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Guadagno</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Tonalità</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Bilanciamento del bianco</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Bilanciamento automatico</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Bilanciamento manuale</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Temperatura colore</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>Luminosità LED</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Modalità esposizione</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatica</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Tempo di esposizione</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Modalità messa a fuoco</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Autofocus (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Fuoco manuale (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Distanza di messa a fuoco</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Compensazione controluce</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Frequenza di rete</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Disattivata</translation>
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
        <translation>Diaframma</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Panoramica</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Inclinazione</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Rotazione</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Controllo fotocamera</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>– proprietà</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Proprietà fotocamera</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>La fotocamera è stata scollegata; non è più possibile modificarne le proprietà</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Questa fotocamera non consente di impostare la distanza di messa a fuoco</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Valori predefiniti</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Attivato</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Batteria</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>La fotocamera ha rifiutato questa impostazione; viene mostrato di nuovo il valore attuale</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Ripristino dei valori predefiniti non riuscito. Riprova</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Non è stato possibile leggere alcune proprietà della fotocamera</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Impossibile leggere le proprietà della fotocamera</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Ho capito</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Accesso alla fotocamera non consentito. Consentilo in &quot;Permessi di sistema&quot; nelle impostazioni</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>L&apos;immagine di input è vuota</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Elaborazione...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Ritaglio...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Impossibile correggere in modo sicuro i bordi del ritaglio. Regola l&apos;area di ritaglio e riprova.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Applicazione dell&apos;effetto...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>&quot;Bianco e nero, timbri a colori&quot; richiede il file del modello di rilevamento dei timbri seal_detector.onnx, che non è stato trovato; l&apos;immagine non è stata salvata.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>&quot;Scala di grigi&quot; richiede il file del modello di protezione delle immagini seal_detector.onnx, che non è stato trovato; l&apos;immagine non è stata salvata.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Effetto immagine non riuscito. Controlla i file dei modelli e riprova.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Cerca...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Scegli le lingue</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>%1 lingue selezionate</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Monitoraggio input</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Richiesta dell&apos;autorizzazione…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Consentito</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Non ancora richiesto</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Non consentito</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Limitato dal sistema o dalla tua organizzazione</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Gestito dal sistema</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Non determinabile</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Supportato</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Rilevato, non ancora supportato</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Rilevato, VID/PID illeggibili</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Altro dispositivo video</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (confermato)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Applicazione: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>Sistema operativo: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Kernel: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Architettura: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>Permesso %1: %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Elenco dei dispositivi in corso</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Diagnostica non disponibile</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Diagnostica dei dispositivi non disponibile, codice di errore: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Nessun dispositivo connesso trovato</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>%1 in totale</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>Visualizzati %1 di %2</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Dispositivo senza nome</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Non disponibile</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>ID dispositivo troncato</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Supportato dall&apos;SDK (l&apos;apertura potrebbe comunque non riuscire)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnostica dispositivi</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Controlla questo sistema e i dispositivi video collegati. Si aggiorna automaticamente quando un dispositivo viene collegato o rimosso.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Riepilogo del sistema</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Dispositivi collegati a questo computer</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connessione</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Copia informazioni dispositivo</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Esporta diagnostica</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Informazioni dispositivo copiate</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>File ZIP (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Esportazione della diagnostica…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Esportato in:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Impossibile creare una cartella temporanea per la diagnostica</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Impossibile scrivere il riepilogo della diagnostica</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Impossibile copiare i log</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Impossibile copiare i file di arresto anomalo</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Impossibile creare l&apos;archivio della diagnostica</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Impossibile scrivere il file di destinazione</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Impossibile salvare l&apos;archivio della diagnostica</translation>
    </message>
</context>
<context>
    <name>DocumentModule</name>
    <message>
        <source>文档</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>扫描文档，支持自动裁剪、多页扫描、证件扫描</source>
        <translation>Scansione di documenti, con ritaglio automatico, più pagine e documenti d&apos;identità</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Scansione pagina singola</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Scansione più pagine</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Documento d&apos;identità</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Fronte e retro affiancati</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Fronte e retro in colonna</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (immagine)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Testo (OCR)</translation>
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
        <translation>Scansiona</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Modalità di scatto</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervallo di scatto</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Modalità di scansione</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Tipo di ritaglio</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Effetto di output</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato di output</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Lingua di riconoscimento</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Denominazione file</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefisso del nome</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Inserisci prefisso</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Salvataggio dell&apos;immagine non riuscito</translation>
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
        <translation>Messa a fuoco manuale</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Vicino</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Lontano</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Ripristina</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Salta</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Nome file non valido: non può essere vuoto né contenere &quot;/&quot;, &quot;\&quot; o &quot;..&quot;</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Aggiunta della filigrana...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Conversione dell&apos;immagine non riuscita</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Filigrana aggiunta</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Effetto immagine non riuscito. Controlla i file dei modelli e riprova.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Conversione in scala di grigi...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Convertita in scala di grigi</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Rotazione dell&apos;immagine...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Ruotata</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Ritaglio dell&apos;immagine...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Impossibile correggere in modo sicuro i bordi del ritaglio. Regola l&apos;area di ritaglio e riprova.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Ritagliata</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Rilevamento dei bordi del documento...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Rilevamento completato</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Immagine o percorso non validi</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Salvataggio dell&apos;immagine...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Salvataggio non riuscito, codice di errore: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Salvata</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Ritaglio automatico...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Ritaglio...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>L&apos;immagine di input è vuota</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Rotazione...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Applicazione dell&apos;effetto...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Completato</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Scatta foto e salvale come immagini JPG, PNG o BMP</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Scansiona documenti e salvali come immagini o documenti PDF</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Leggi codici a barre; salva immagini o esporta i codici secondo le impostazioni</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Visione dal vivo con annotazioni sulla lavagna; salva le immagini annotate</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Scansiona libri e salva immagini o documenti secondo le impostazioni</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Guida introduttiva: mostra di nuovo questi suggerimenti</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Cambia la lingua dell&apos;interfaccia</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Impostazioni ed esportazione di impostazioni e log</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Scegli la fotocamera, la sua risoluzione e le impostazioni dell&apos;immagine</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Ruota, ingrandisci e riduci l&apos;anteprima</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Scegli la modalità di scatto, il ritaglio, il formato di output e altro</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>条码</source>
        <translation>Codici a barre</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Lavagna</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Scansione libri</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Guida introduttiva</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Libro</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Risoluzione</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Fotocamere Wi-Fi</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Seleziona</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Filigrana</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Messa a fuoco</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Ruota a sinistra</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Ruota a destra</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Elimina selezione</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deseleziona tutto</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Fermo immagine</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Spessore penna</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Sposta</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rettangolo</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Linea</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Freccia</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Matita</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Gomma</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Cancella tutto</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Scuro</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Log e diagnostica</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Scegli un colore</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Conferma eliminazione</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Eliminare questa immagine?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Impossibile eliminare il file: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Eliminare l&apos;immagine selezionata?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Eliminare le %1 immagini selezionate?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Impossibile eliminare %1 file</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Eliminare le immagini selezionate dalla cache?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Scegli la cartella di salvataggio</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Impostazioni del modulo %1
(in sviluppo...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Nessuna pagina di aiuto online impostata. Fai clic su &quot;Guida introduttiva&quot; per conoscere le operazioni di base.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Impossibile aprire la pagina di aiuto: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Dimensioni reali</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>In attesa dell&apos;autorizzazione per la fotocamera…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>La fotocamera è limitata dal sistema o dalla tua organizzazione</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Accesso alla fotocamera non consentito. Consentilo in &quot;Permessi di sistema&quot; nelle impostazioni</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Ricerca delle fotocamere...
Se non succede nulla per molto tempo, prova un&apos;altra porta USB o riavvia la fotocamera</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Nessuna fotocamera trovata
Collega una document camera o controlla il cavo USB</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>La fotocamera è stata scollegata
Collegala di nuovo</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Elimina selezione</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>I dati dell&apos;immagine non sono validi</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Impossibile creare un file temporaneo</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Il file non esiste più e non può essere rinominato</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Nome file non valido</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Esiste già un file con questo nome</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Ridenominazione non riuscita</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Aggiornamento non riuscito: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>Hai già la versione più recente</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Preparazione dell&apos;aggiornamento...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Fotocamera Wi-Fi connessa: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Fotocamera connessa: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Fotocamera Wi-Fi disconnessa: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Fotocamera disconnessa: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Richiede il file del modello seal_detector.onnx (rilevamento di immagini e timbri); senza di esso lo scatto non riesce, viene indicato il motivo e l&apos;immagine non viene salvata.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>Impossibile salvare l&apos;immagine; è stata conservata temporaneamente e verrà salvata al prossimo scatto.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>Impossibile salvare l&apos;immagine né conservarla temporaneamente.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Nessun testo riconosciuto</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Il file di output è vuoto</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>Il testo riconosciuto non corrisponde alla lingua OCR scelta</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Il file Word o Excel generato non è valido</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Impossibile leggere il file di output</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Il file esportato non ha superato la verifica</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Il prefisso del nome file non può contenere un separatore di percorso o &quot;..&quot;: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>L&apos;immagine è vuota e non può essere salvata</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Nessuna cartella di salvataggio impostata</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Impossibile creare la cartella: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Salvataggio non riuscito: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Salvataggio non riuscito: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Nessuna immagine da salvare</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>Impossibile creare il PDF: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Nessuna immagine da esportare</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Scegli prima una lingua OCR</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Esportazione Excel non riuscita: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>Esportazione OCR non riuscita. Controlla i permessi della cartella di salvataggio, lo spazio libero su disco e la disponibilità dell&apos;OCR</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>Esportazione OCR non valida: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>OCR non riuscito: %1. Nessun file salvato</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>Il file Word OCR finale non è valido: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>OCR in Word non riuscito: %1. Nessun file salvato</translation>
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
        <translation>Foto rapide, con conto alla rovescia e scatto continuo</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Scatta</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Modalità di scatto</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervallo di scatto</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Tipo di ritaglio</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Effetto di output</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato di output</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Denominazione file</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefisso del nome</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Inserisci prefisso</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Scegli la cartella di salvataggio</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Fotocamera non inizializzata</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Impossibile ottenere l&apos;immagine</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Salvataggio dell&apos;immagine non riuscito</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Nessuna immagine valida generata</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Le aree immagine devono trovarsi all&apos;interno della foto, i loro angoli non possono incrociarsi e le aree possono essere al massimo 64.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Preparazione dell&apos;aggiornamento non riuscita</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Registrazione già in corso</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Risoluzione video non valida: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Impossibile creare il registratore</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Impossibile avviare la registrazione</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Salvataggio non riuscito. Riprova.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Premi un solo pedale, senza premere altri tasti contemporaneamente.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Premi</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Rilascia</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Premi, rilascia, conferma</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>L&apos;associazione dei pedali non è ancora supportata su questa piattaforma</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>Ascolto dell&apos;input non disponibile. Riavvia l&apos;applicazione e riprova</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Non associato</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Non connesso. Collega il pedale; dopo aver cambiato porta potrebbe essere necessario rilevarlo di nuovo</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>Il pedale non è distinguibile da un altro dispositivo. Rilevalo di nuovo</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Consenti il monitoraggio dell&apos;input, poi torna qui e riprova</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Rilascia prima il pedale, poi premilo per scansionare</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Pedale</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>Dopo aver associato un pedale, basta premerlo per scansionare.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Associazione pedale</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Attiva pedale</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>Dopo il rilevamento, ogni pressione avvia la scansione nel modulo attuale. Funziona solo quando la finestra principale è in primo piano e nessuna immagine è in elaborazione.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Dispositivo associato</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Tasto di attivazione</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Rileva di nuovo</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Rileva pedale</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Dissocia</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Rileva il pedale</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Premi e rilascia il pedale una volta. Durante il rilevamento non viene eseguita alcuna scansione.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>In attesa della pressione</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Usa questo pedale</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Riconosciuto</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Dispositivo: %1
Tasto: %2
Verifica che sia il tuo pedale.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Il dispositivo è stato scollegato. Premi di nuovo il pedale.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Rilevamento scaduto; l&apos;associazione non è stata modificata. Riprova.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Compressione standard</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Compressione bassa</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Compressione alta</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Immagini</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Pedale</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Permessi di sistema</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnostica dispositivi</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Compressione immagini</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Scansione libri</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (immagine)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (immagine)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Conserva le foto originali</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Conserva le foto originali per rielaborarle in seguito; occupa spazio aggiuntivo su disco.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Salva le foto originali, prima del ritaglio e dell&apos;appiattimento, per poter regolare di nuovo le pagine; occupa spazio aggiuntivo su disco. Vale per le scansioni successive. Se disattivata, gli originali delle pagine salvate correttamente vengono rimossi alla scansione successiva o all&apos;uscita; quelli delle scansioni non riuscite, annullate o non esportate del tutto vengono conservati. Le pagine i cui originali sono stati rimossi non possono più essere regolate.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Valori predefiniti</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>La fotocamera in attesa di autorizzazione è stata scollegata</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>La fotocamera è limitata dal sistema o dalla tua organizzazione</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Accesso alla fotocamera non consentito. Consentilo in &quot;Permessi di sistema&quot; nelle impostazioni</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Elaborazione...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Suite per document camera</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Avvio…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Immagini: %1</translation>
    </message>
</context>
<context>
    <name>SystemPermissionPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>用于实时预览、拍照和录像</source>
        <translation>Per l&apos;anteprima dal vivo, le foto e le registrazioni</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfono</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Usato solo per registrare l&apos;audio</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Monitoraggio input (pedale)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Per rilevare il pedale e scansionare con esso. Consentilo nelle Impostazioni di Sistema di macOS; riapri l&apos;applicazione quando il sistema lo richiede.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Consentito</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Non ancora richiesto</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Non consentito</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Limitato dal sistema o dalla tua organizzazione</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Gestito dal sistema</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Non determinabile</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Richiesta dell&apos;autorizzazione…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Richiedi accesso</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Apri impostazioni di sistema</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>Impossibile eseguire l&apos;operazione sui permessi. Riprova più tardi</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Aggiornamento software</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Ricerca aggiornamenti...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Aggiorna ora</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Versione attuale: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Nuova versione disponibile: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>È possibile installare la nuova versione</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Download in corso...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Download in corso... (%1 MB)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Download in corso... %1%</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Applicazione dell&apos;aggiornamento...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Preparazione dell&apos;aggiornamento...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Aggiornamento in corso...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>L&apos;aggiornamento è pronto. Riavvia l&apos;applicazione</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Aggiornamento annullato</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Riempi l&apos;intera pagina</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>In alto a sinistra</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>In alto al centro</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>In alto a destra</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Al centro a sinistra</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Al centro</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Al centro a destra</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>In basso a sinistra</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>In basso al centro</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>In basso a destra</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Nessuna filigrana</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Aggiungi filigrana</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Contenuto</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Scegli un&apos;immagine come filigrana</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Carattere</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Trasparenza</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Opaca</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Semitrasparente</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Orizzontale</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>Inclinata</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>File immagine (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>WhiteboardModule</name>
    <message>
        <source>展台</source>
        <translation>Lavagna</translation>
    </message>
    <message>
        <source>实时展示画面，支持批注和录制</source>
        <translation>Presentazione dal vivo, con annotazioni e registrazione</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Effetto di output</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato di output</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Denominazione file</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefisso del nome</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Inserisci prefisso</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Scatta</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Immagine originale</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Scala di grigi</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Bianco e nero</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Bianco e nero, timbri a colori</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Numero progressivo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Data e ora</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Nessun suffisso</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Interrompi registrazione</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Avvia registrazione</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Fotocamera non inizializzata</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Vista non inizializzata</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Impossibile ottenere il fotogramma attuale</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Impossibile comporre lo screenshot</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Salvataggio dell&apos;immagine non riuscito</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Fotocamere Wi-Fi</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Cerca fotocamere (modalità router)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Aggiungi selezionate</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Aggiungi manualmente</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Collega</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Recenti (clic per inserire, clic destro per eliminare)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>Impostazioni stazione (STA)</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Mostra password</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Facoltativo; se vuoto, automatico</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>IP statico:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>Attiva STA</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Collega la fotocamera al Wi-Fi del router indicato sopra (modalità STA)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>Ripristina modalità AP</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>Cancella le impostazioni STA della fotocamera e ripristina il suo hotspot (modalità AP)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Impostazioni salvate (clic per inserire, clic destro per rimuovere)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Interrompi ricerca</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Ricerca delle fotocamere nella rete locale</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Nessuna fotocamera trovata. Verifica che sia accesa o collegata al router.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Fotocamere aggiunte: %1; connessione non riuscita: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Fotocamera Wi-Fi %1 aggiunta</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>%1 fotocamere Wi-Fi aggiunte</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>Impossibile connettersi alle fotocamere selezionate. Controlla la rete</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>Impossibile connettersi alla fotocamera %1. Controlla l&apos;indirizzo IP e la rete</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>IP statico: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Aggiungi o scegli prima una fotocamera Wi-Fi</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Inserisci l&apos;SSID</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>Attivazione della modalità STA non riuscita</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>Modalità STA attivata</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>Modalità AP ripristinata</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>Ripristino della modalità AP non riuscito</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Nascondi password</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Le fotocamere Wi-Fi richiedono la libreria del produttore libml_camera.so; Wi-Fi non disponibile</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Scatto manuale</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Scatto automatico</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Scatto temporizzato</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Nessun ritaglio</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Ritaglio automatico</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Ritaglio automatico multiplo</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Personalizzato (rettangolo)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Immagine originale</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Scala di grigi</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Bianco e nero</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Bianco e nero, timbri a colori</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Numero progressivo</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Data e ora</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Nessun suffisso</translation>
    </message>
</context>
</TS>
