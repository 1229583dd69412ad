<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>BarcodeModule</name>
    <message>
        <source>条码</source>
        <translation>Código de barras</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Lectura de códigos de barras: uno o varios a la vez, con muchos formatos de salida</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Captura manual</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Captura automática</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Captura temporizada</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Un solo código</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Varios códigos</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Abrir dirección web</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Sin recorte</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Recorte automático</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Recorte automático múltiple</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Personalizado (rectángulo)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Imagen original</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Blanco y negro</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Blanco y negro (con sellos)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (imagen)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Text+JPG</source>
        <translation>Texto + JPG</translation>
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
        <translation>Numeración</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sin sufijo</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Contenido del código</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Modo de captura</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervalo de captura</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Modo de lectura</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Tipo de recorte</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Efecto de salida</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Formato del nombre</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefijo del nombre</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Escribe el prefijo</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Escanear</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Iniciar</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>La lectura de códigos de barras no está disponible</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>No se puede obtener la imagen de la cámara</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>No se ha encontrado ningún código de barras</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>No se puede escribir la lista de códigos: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>No se ha encontrado ningún código de barras ni dirección web</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Ajustar el área de página</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Arrastra los puntos para ajustar las esquinas y el lomo, arrastra los cuadrados para ajustar los bordes de página y haz doble clic en un cuadrado para enderezar su borde. Rueda para hacer zoom, botón central o Espacio y arrastrar para desplazarte; Ctrl+Z deshacer, Ctrl+Y rehacer, Ctrl+0 ajustar a la ventana, Ctrl+R restablecer el área.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>La detección automática ha fallado; este es un marco de referencia manual: alinéalo con los bordes reales del papel.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>Parte de las páginas queda fuera de la foto; solo se puede confirmar el área visible.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Bordes de página</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Zonas de imagen</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Eliminar la zona de imagen seleccionada</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Restaurar la detección automática</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Arrastra los cuadrados para ajustar los bordes de página; haz doble clic en un cuadrado para enderezar su borde</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Zonas de imagen: arrastra en un espacio vacío para añadir un recuadro, arrastra dentro de un recuadro para moverlo y desde sus esquinas para cambiar su forma; Supr lo elimina; Ctrl+Z deshacer, Ctrl+Y rehacer.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Cancelar y conservar original</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Usar estos bordes</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Confirmar los bordes de página actuales y procesar</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Bordes confirmados por el usuario; comprueba que los bordes de página y el texto estén completos.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Las esquinas deben estar dentro de la foto y no pueden cruzarse ni solaparse.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>Los bordes físicos de la página no son válidos o están interrumpidos; ajusta las esquinas, las curvas y el lomo.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Mantén los puntos de control del lomo dentro de la foto.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>El lomo debe extenderse de forma continua entre las páginas izquierda y derecha, sin retroceder ni cruzarse.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>Una curva se sale de la foto o se cruza con otra; ajusta las curvas de los bordes de página y el lomo.</translation>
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
        <translation>Escaneo de libros, con separación de páginas</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Refinando las líneas de texto, espera…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Corrigiendo el lomo y los bordes de página…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Generando la imagen aplanada…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Generando la imagen en blanco y negro…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Aplanando la curvatura de la página…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Corrigiendo las líneas de texto…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Buscando y eliminando los dedos que sujetan la página…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Analizando el área de página…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>En las páginas con imágenes, ajusta el área de las dos páginas. Se ha conservado la foto original.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>Los modelos de escaneo de libros no están disponibles. Se ha conservado la foto original.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>No se puede leer la imagen de la página. Se ha conservado la foto original.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>El procesamiento de la página no ha superado la comprobación. Se ha conservado la foto original. Comprueba el área de página o la maquetación.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Detectando y aplanando las páginas…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Se ha cancelado el procesamiento de la página. Se ha conservado la foto original.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Se ha agotado el tiempo de procesamiento de la página. Se ha conservado la foto original.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Páginas aplanadas</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Páginas aplanadas. Comprueba las zonas de imagen y el texto que las rodea.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>Se ha corregido la geometría, pero no se ha podido aplanar la curvatura. Comprueba el resultado.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>Se han aplanado las páginas visibles. Parte del papel queda fuera de la foto; comprueba que los bordes de página y el contenido estén completos.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Aplanado terminado. Comprueba el contenido cerca de los bordes de página y del lomo.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>El procesamiento de la página ha tardado demasiado y se ha detenido; se ha conservado la foto original. Puedes ajustar el área de página y volver a intentarlo.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>El borde de la página puede cortar texto; se ha conservado la foto original. Mueve el borde de la página hacia fuera y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>La página está cerca del borde de la foto y no se puede confirmar que no se haya cortado texto; se ha conservado la foto original. Coloca el libro entero dentro de la imagen o ajusta el área de página y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>El procesamiento de la página no ha terminado; se ha conservado la foto original. Puedes comprobar y ajustar el área a mano y volver a intentarlo.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>La imagen está vacía</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Error al procesar la página; se ha conservado la foto original.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>No se ha encontrado ningún libro abierto en la foto. Se ha conservado la foto original. Coloca el libro abierto entero en el encuadre y vuelve a intentarlo.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Escanear una página</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Escanear varias páginas</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Una página</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Dos páginas, izquierda-derecha</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Dos páginas, derecha-izquierda</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Doble página combinada</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Página principal automática</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Página izquierda</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Página derecha</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (imagen)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Texto (OCR)</translation>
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
        <translation>Escanear</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Procesando…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Abrir foto de libro</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Imágenes (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Modo de captura</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervalo de captura</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Modo de escaneo</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Modo de página</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>Una página guarda solo la página elegida de la doble página; izquierda-derecha guarda la página izquierda y después la derecha; derecha-izquierda, la derecha y después la izquierda; doble página combinada guarda una sola imagen apaisada.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Página que guardar</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>El modo automático prefiere la página completa que ocupa la mayor parte de la imagen; si las dos son parecidas, la primera vez toma la izquierda y, tras escanear, mantiene el lado elegido. Vuelve a elegir el modo automático para decidir de nuevo.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Cambiar a la otra página</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Efecto de salida</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Calidad del blanco y negro</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Mantener grises en ilustraciones</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>Si está marcada, el texto queda en blanco y negro y las fotos e ilustraciones conservan sus tonos. Si no está marcada, las fotos e ilustraciones también pasan a blanco y negro puro.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Quitar dedos de los márgenes</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Solo se retocan los dedos sobre los márgenes en blanco de la página; los que tapan texto, imágenes o sellos se dejan como están.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>Para texto fino en blanco y negro, elige PNG o PDF, que no pierden calidad. JPG difumina los bordes del texto.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Idioma de reconocimiento</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Formato del nombre</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefijo del nombre</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Escribe el prefijo</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Ajustar el área de página</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Captura la imagen actual; arrastra los bordes de página y el lomo y después procesa</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Abrir foto de libro…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>El texto y el fondo pasan a blanco y negro; los sellos rojos y azules detectados conservan su color.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Conserva mejor los bordes finos de los trazos; imágenes más grandes.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Imágenes más pequeñas, fáciles de ver y compartir.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Página actual: esperando la detección de las páginas</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Página actual: no se ha encontrado la página elegida</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Página actual: la única página</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>página derecha</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>página izquierda</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (manual)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (mantenida)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (automática)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Página actual: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>La cámara no está inicializada</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>No se puede obtener la imagen</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>No se puede guardar la foto original. Comprueba la carpeta de destino o el espacio en disco.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Error al procesar la página; no se ha generado ningún escaneo. %1
La foto original está en: %2; haz clic en «Ajustar el área de página» para procesarla a mano.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>El procesamiento de la página no ha terminado: %1
Foto original: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>Páginas no escritas en la carpeta de destino ni añadidas a la lista: %1. Carpeta: %2
Comprueba el espacio libre y los permisos de escritura; el original se conserva en: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Procesamiento de la página detenido: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Se ha cancelado el procesamiento de la página. Se ha conservado la foto original.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>No se han podido escribir las páginas en la carpeta de destino.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Se ha producido un error al procesar o guardar la imagen.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>Páginas en caché ilegibles que no se han exportado: %1.</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>No se puede abrir la foto del libro: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>No se ha encontrado la página elegida. Ajusta la posición o vuelve a elegir «Página principal automática».</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>Se han cargado los bordes de página y las opciones de procesamiento guardados; ajústalos y vuelve a procesar.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>No se ha encontrado la página elegida; se ha conservado la foto original. Coloca la página elegida dentro de la imagen o vuelve a elegir «Página principal automática».</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>No hay memoria suficiente para combinar las dos páginas; se ha conservado la foto original. Cierra otros programas y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>La detección de páginas no está disponible; no se puede ajustar el área de página.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Detectando el área de página…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Cancelado; la foto original no ha cambiado</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>El último escaneo no terminó. Su foto se conserva en: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Escaneo detenido. Se ha conservado la foto original: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Girar a la izquierda</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Girar a la derecha</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Esta página en caché está dañada y no se puede leer; no se exportará.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Ilegible</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>No se ha podido escribir la imagen capturada en la carpeta de caché %1.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>¿Eliminar esta imagen de la caché?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Nitidez</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Ganancia</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Modo de balance de blancos</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Balance de blancos automático</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Balance de blancos manual</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Temperatura de color</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>Brillo del LED</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Modo de exposición</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Tiempo de exposición</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Modo de enfoque</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Enfoque automático (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Enfoque manual (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Distancia de enfoque</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Compensación de contraluz</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Frecuencia de red</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desactivado</translation>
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
        <translation>Iris</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Giro horizontal</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Inclinación</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Rotación</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Control de cámara</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>– Propiedades</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Propiedades de la cámara</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>La cámara se ha desconectado; ya no se pueden cambiar sus propiedades</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Esta cámara no permite ajustar la distancia de enfoque</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>La cámara ha rechazado este ajuste; se vuelve a mostrar su valor actual</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>No se han podido restablecer los valores predeterminados. Vuelve a intentarlo</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>No se han podido leer algunas propiedades de la cámara</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>No se pueden leer las propiedades de la cámara</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Entendido</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>No se permite el acceso a la cámara. Permítelo en «Permisos del sistema», en la configuración</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>La imagen de entrada está vacía</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Procesando...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Recortando...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Los bordes del recorte no se pueden corregir con seguridad. Ajusta el área de recorte y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Aplicando el efecto...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>«Blanco y negro (con sellos)» necesita el archivo de modelo de detección de sellos seal_detector.onnx, que no se ha encontrado; la imagen no se ha guardado.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>«Escala de grises» necesita el archivo de modelo de protección de imágenes seal_detector.onnx, que no se ha encontrado; la imagen no se ha guardado.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>No se ha podido aplicar el efecto de imagen. Comprueba los archivos de modelo y vuelve a intentarlo.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Elige los idiomas</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>%1 idiomas seleccionados</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Monitorización de entrada</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Solicitando permiso…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Permitido</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Aún no solicitado</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>No permitido</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Restringido por el sistema o tu organización</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Gestionado por el sistema</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Compatible</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Detectado, aún no compatible</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Detectado, VID/PID ilegible</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Otro dispositivo de vídeo</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (confirmado)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Aplicación: %1</translation>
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
        <translation>Arquitectura: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>Permiso (%1): %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Aún se están enumerando los dispositivos</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Diagnóstico no disponible</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Diagnóstico de dispositivos no disponible; código de error: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>No se han encontrado dispositivos conectados</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>%1 en total</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>Se muestran %1 de %2</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Dispositivo sin nombre</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>ID de dispositivo truncado</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Compatible con el SDK (puede que aun así no se abra)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnóstico de dispositivos</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Comprueba este sistema y los dispositivos de vídeo conectados. Se actualiza solo al conectar o quitar un dispositivo.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Resumen del sistema</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Dispositivos conectados a este ordenador</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Copiar información del dispositivo</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Exportar diagnóstico</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Información del dispositivo copiada</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>Archivos ZIP (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Exportando el diagnóstico…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Exportado a:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>No se puede crear una carpeta temporal para el diagnóstico</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>No se puede escribir el resumen del diagnóstico</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>No se pueden copiar los registros</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>No se pueden copiar los informes de fallos</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>No se puede crear el archivo comprimido del diagnóstico</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>No se puede escribir el archivo de destino</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>No se puede guardar el archivo comprimido del diagnóstico</translation>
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
        <translation>Escaneo de documentos, con recorte automático, varias páginas y documentos de identidad</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Escanear una página</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Escanear varias páginas</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Escanear carné</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Ambas caras, lado a lado</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Ambas caras, una sobre otra</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (imagen)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Texto (OCR)</translation>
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
        <translation>Escanear</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Modo de captura</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervalo de captura</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Modo de escaneo</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Tipo de recorte</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Efecto de salida</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Idioma de reconocimiento</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Formato del nombre</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefijo del nombre</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Escribe el prefijo</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>No se ha podido guardar la imagen</translation>
    </message>
</context>
<context>
    <name>FocusPopup</name>
    <message>
        <source>自动对焦</source>
        <translation>Enfoque automático</translation>
    </message>
    <message>
        <source>手动对焦</source>
        <translation>Enfoque manual</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Lejos</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restaurar</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Omitir</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Nombre de archivo no válido: no puede estar vacío ni contener &quot;/&quot;, &quot;\&quot; o &quot;..&quot;</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Añadiendo la marca de agua...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Error al convertir la imagen</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Marca de agua añadida</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>No se ha podido aplicar el efecto de imagen. Comprueba los archivos de modelo y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Convirtiendo a escala de grises...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Convertida a escala de grises</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Girando la imagen...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Girada</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Recortando la imagen...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Los bordes del recorte no se pueden corregir con seguridad. Ajusta el área de recorte y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Recortada</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Detectando los bordes del documento...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Detección terminada</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Imagen o ruta no válida</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Guardando la imagen...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Error al guardar; código de error: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Guardada</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Recortando automáticamente...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Recortando...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>La imagen de entrada está vacía</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Girando...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Aplicando el efecto...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Completado</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Toma fotos y guárdalas como imágenes JPG, PNG o BMP</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Escanea documentos y guárdalos como imágenes o documentos PDF</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Lee códigos de barras; guarda las imágenes o exporta los códigos según lo configurado</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Vista en directo con anotaciones de pizarra; guarda las imágenes anotadas</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Escanea libros y guarda imágenes o documentos según lo configurado</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Guía: vuelve a mostrar estos consejos</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Cambia el idioma de la interfaz</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Configuración y exportación de la configuración y los registros</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Elige la cámara, su resolución y sus ajustes de imagen</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Gira, acerca y aleja la vista previa</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Elige el modo de captura, el tipo de recorte, el formato de salida y más</translation>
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
        <translation>Código de barras</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Pizarra</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Escaneo de libros</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Libro</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Cámaras Wi-Fi</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Marca de agua</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Enfoque</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Girar a la izquierda</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Girar a la derecha</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Salir de pantalla completa</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Eliminar selección</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Anular selección</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Congelar</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Grosor del trazo</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Flecha</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Lápiz</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Registros y diagnóstico</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Elige un color</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirmar eliminación</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>¿Eliminar esta imagen?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>No se puede eliminar el archivo: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>¿Eliminar la imagen seleccionada?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>¿Eliminar las %1 imágenes seleccionadas?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Archivos que no se han podido eliminar: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>¿Eliminar de la caché las imágenes seleccionadas?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Elige la carpeta de destino</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Ajustes del módulo %1
(en desarrollo...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>No hay ninguna página de ayuda en línea configurada. Haz clic en «Guía» para conocer los pasos básicos.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>No se puede abrir la página de ayuda: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Tamaño real</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Esperando el permiso de la cámara…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>La cámara está restringida por el sistema o tu organización</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>No se permite el acceso a la cámara. Permítelo en «Permisos del sistema», en la configuración</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Buscando cámaras...
Si no ocurre nada en un rato, prueba otro puerto USB o reinicia la cámara</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>No se ha encontrado ninguna cámara
Conecta una cámara de documentos o comprueba su cable USB</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>La cámara se ha desconectado
Vuelve a conectarla</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Eliminar selección</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>Los datos de la imagen no son válidos</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>No se puede crear un archivo temporal</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>El archivo ya no existe y no se puede cambiar su nombre</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Nombre de archivo no válido</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Ya existe un archivo con ese nombre</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>No se ha podido cambiar el nombre</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Error al actualizar: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>Ya tienes la versión más reciente</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Preparando la actualización...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Cámara Wi-Fi conectada: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Cámara conectada: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Cámara Wi-Fi desconectada: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Cámara desconectada: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Necesita el archivo de modelo seal_detector.onnx (detección de imágenes y sellos); sin él, la captura falla, indica el motivo y no guarda ninguna imagen.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>No se ha podido guardar la imagen; se ha conservado y se guardará con la próxima captura.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>No se ha podido guardar la imagen ni conservarla.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>No se ha reconocido ningún texto</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>El archivo de salida está vacío</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>El texto reconocido no coincide con el idioma de OCR elegido</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>El archivo de Word o Excel generado no es válido</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>No se puede leer el archivo de salida</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>El archivo exportado no ha superado la comprobación</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>El prefijo del nombre de archivo no puede contener un separador de ruta ni «..»: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>La imagen está vacía y no se puede guardar</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>No hay ninguna carpeta de destino configurada</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>No se puede crear la carpeta: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Error al guardar: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Error al guardar: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>No hay imágenes que guardar</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>No se puede crear el PDF: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>No hay imágenes que exportar</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Elige primero un idioma de OCR</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Error al exportar a Excel: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>Error en la exportación con OCR. Comprueba los permisos de la carpeta de destino, el espacio libre en disco y si el OCR está disponible</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>La exportación con OCR no es válida: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>Error de OCR: %1. No se ha guardado ningún archivo</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>El archivo de Word final del OCR no es válido: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>Error de OCR a Word: %1. No se ha guardado ningún archivo</translation>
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
        <translation>Fotos rápidas, con cuenta atrás y captura continua</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Capturar</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Modo de captura</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervalo de captura</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Tipo de recorte</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Efecto de salida</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Formato del nombre</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefijo del nombre</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Escribe el prefijo</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Elige la carpeta de destino</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>La cámara no está inicializada</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>No se puede obtener la imagen</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>No se ha podido guardar la imagen</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>No se ha generado ninguna imagen válida</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Las zonas de imagen deben estar dentro de la foto, sus esquinas no pueden cruzarse y puede haber 64 zonas como máximo.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Error al preparar la actualización</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Ya se está grabando</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Resolución de vídeo no válida: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>No se puede crear la grabadora</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>No se puede iniciar la grabación</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Error al guardar. Vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Pisa un solo pedal y no pulses ninguna otra tecla a la vez.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Pisar</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Soltar</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Pisar, soltar, confirmar</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>En esta plataforma todavía no se pueden vincular pedales</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>La escucha de entrada no está disponible. Reinicia la aplicación y vuelve a intentarlo</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Sin vincular</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>No conectado. Conecta el pedal; si cambias de puerto, puede que tengas que volver a aprenderlo</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>El pedal no se puede distinguir de otro dispositivo. Vuelve a aprenderlo</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Permite la monitorización de entrada y vuelve aquí para intentarlo de nuevo</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Suelta primero el pedal y después písalo para escanear</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Pedal</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>Con un pedal vinculado, basta con pisarlo para escanear.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Vinculación del pedal</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Activar el pedal</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>Una vez aprendido, cada pisada escanea en el módulo actual. Solo funciona mientras la ventana principal está en primer plano y no se está procesando ninguna imagen.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Dispositivo vinculado</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Tecla de activación</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Volver a aprender</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Aprender pedal</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Desvincular</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Aprender el pedal</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Pisa y suelta el pedal una vez. No se escanea nada mientras se aprende.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>Esperando una pisada</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Usar esta vinculación</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Reconocido</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Dispositivo: %1
Tecla: %2
Comprueba que sea tu pedal.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>El dispositivo se ha desconectado. Vuelve a pisar el pedal.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Se ha agotado el tiempo de aprendizaje; la vinculación no ha cambiado. Vuelve a intentarlo.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Compresión estándar</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Compresión baja</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Compresión alta</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Pedal</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Permisos del sistema</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Compresión de imagen</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Escaneo de libros</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (imagen)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (imagen)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Conservar originales de libros</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Conserva las fotos originales para volver a procesarlas; ocupa espacio adicional en disco.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Guarda las fotos originales, antes del recorte y el aplanado, para poder volver a ajustar las páginas; ocupa espacio adicional en disco. Se aplica a los escaneos posteriores. Si está desactivado, los originales de las páginas guardadas correctamente se eliminan en el siguiente escaneo o al salir; se conservan los de los escaneos fallidos, cancelados o exportados de forma incompleta. Las páginas cuyos originales se hayan eliminado no se pueden volver a ajustar.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restablecer</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>La cámara que esperaba el permiso se ha desconectado</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>La cámara está restringida por el sistema o tu organización</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>No se permite el acceso a la cámara. Permítelo en «Permisos del sistema», en la configuración</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Procesando...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Suite para cámaras de documentos</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Iniciando…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Imágenes: %1</translation>
    </message>
</context>
<context>
    <name>SystemPermissionPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>用于实时预览、拍照和录像</source>
        <translation>Para la vista previa en directo, las fotos y las grabaciones</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Solo se usa al grabar sonido</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Monitorización de entrada (pedal)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Para aprender el pedal y escanear con él. Permítelo en Ajustes del Sistema de macOS; vuelve a abrir la aplicación cuando el sistema lo pida.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Permitido</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Aún no solicitado</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>No permitido</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Restringido por el sistema o tu organización</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Gestionado por el sistema</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Solicitando permiso…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Solicitar acceso</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Abrir ajustes del sistema</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>No se ha podido realizar la acción de permiso. Vuelve a intentarlo más tarde</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Buscando actualizaciones...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Versión actual: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Nueva versión disponible: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>Se puede instalar la nueva versión</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Descargando...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Descargando... (%1 MB)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Descargando... %1%</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Aplicando la actualización...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Preparando la actualización...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Actualizando...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>La actualización está lista. Reinicia la aplicación</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Actualización cancelada</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Toda la página</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>Superior izquierda</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>Superior centro</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>Superior derecha</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Centro izquierda</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Centro derecha</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>Inferior izquierda</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>Inferior centro</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>Inferior derecha</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Sin marca de agua</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Añadir marca de agua</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Elegir una imagen como marca de agua</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparencia</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Opaco</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Semitransparente</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>Inclinado</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Archivos de imagen (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>WhiteboardModule</name>
    <message>
        <source>展台</source>
        <translation>Pizarra</translation>
    </message>
    <message>
        <source>实时展示画面，支持批注和录制</source>
        <translation>Presentación en directo, con anotaciones y grabación</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Efecto de salida</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Formato del nombre</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefijo del nombre</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Escribe el prefijo</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Capturar</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Imagen original</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Blanco y negro</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Blanco y negro (con sellos)</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Numeración</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sin sufijo</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Detener grabación</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Iniciar grabación</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>La cámara no está inicializada</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>La vista no está inicializada</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>No se puede obtener el fotograma actual</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>No se puede componer la captura de pantalla</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>No se ha podido guardar la imagen</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Cámaras Wi-Fi</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Buscar cámaras (modo router)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Añadir seleccionadas</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Añadir por dirección</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Recientes (clic para rellenar, clic derecho para eliminar)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>Configuración de estación (STA)</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Mostrar contraseña</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Opcional; déjalo vacío para automático</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>IP estática:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>Activar STA</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Conecta la cámara a la red Wi-Fi del router indicado arriba (modo STA)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>Restaurar modo AP</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>Borra la configuración STA de la cámara y restaura su propio punto de acceso (modo AP)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Configuraciones guardadas (clic para rellenar, clic derecho para quitar)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Detener búsqueda</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Buscando cámaras en la red local</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>No se ha encontrado ninguna cámara. Comprueba que esté encendida o conectada al router.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Cámaras añadidas: %1; sin conexión: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Cámara Wi-Fi %1 añadida</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>Se han añadido %1 cámaras Wi-Fi</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>No se puede conectar con las cámaras seleccionadas. Comprueba la red</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>No se puede conectar con la cámara en %1. Comprueba la dirección IP y la red</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>IP estática: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Añade o elige primero una cámara Wi-Fi</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Escribe el SSID</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>Error al activar el modo STA</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>Modo STA activado</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>Modo AP restaurado</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>Error al restaurar el modo AP</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Ocultar contraseña</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Las cámaras wifi necesitan la biblioteca del fabricante libml_camera.so; wifi no disponible</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Captura manual</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Captura automática</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Captura temporizada</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Sin recorte</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Recorte automático</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Recorte automático múltiple</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Personalizado (rectángulo)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Imagen original</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Blanco y negro</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Blanco y negro (con sellos)</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Numeración</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sin sufijo</translation>
    </message>
</context>
</TS>
