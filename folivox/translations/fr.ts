<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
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
        <translation>Code-barres</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Lecture de codes-barres&#xa0;: un ou plusieurs codes, nombreux formats de sortie</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Capture manuelle</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Capture automatique</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Capture à intervalles</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Code unique</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Codes multiples</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Ouvrir l&apos;adresse web</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Sans recadrage</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Recadrage automatique</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Recadrage auto (multi-images)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Personnalisé (rectangle)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Image d&apos;origine</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Noir et blanc, tampons conservés</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (image)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Text+JPG</source>
        <translation>Texte + JPG</translation>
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
        <translation>Numéro séquentiel</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sans suffixe</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Contenu du code-barres</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Mode de capture</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervalle de capture</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Mode de lecture</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Recadrage</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Type d&apos;image</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mode de nommage</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Préfixe du nom</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Saisir le préfixe</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Numériser</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Démarrer</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>La lecture de codes-barres n&apos;est pas disponible</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Impossible d&apos;obtenir l&apos;image de la caméra</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Aucun code-barres détecté</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Impossible d&apos;écrire la liste des codes-barres&#xa0;: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Aucun code-barres ni adresse web détecté</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Ajustement de la zone des pages</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Faites glisser les points ronds pour ajuster les coins et la reliure, les points carrés pour ajuster les bords de page&#xa0;; double-cliquez sur un carré pour redresser son bord. Molette pour zoomer, bouton du milieu ou Espace + glisser pour déplacer la vue&#xa0;; Ctrl+Z annuler, Ctrl+Y rétablir, Ctrl+0 ajuster à la fenêtre, Ctrl+R réinitialiser la zone.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>La détection automatique a échoué&#xa0;; ceci est un cadre de référence manuel, alignez-le sur les bords réels du papier.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>Une partie des pages dépasse de la photo&#xa0;; seule la zone visible peut être confirmée.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Bords de page</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Zones d&apos;image</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Supprimer la zone d&apos;image sélectionnée</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Rétablir la détection automatique</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Faites glisser les carrés pour ajuster les bords de page, double-cliquez sur un carré pour redresser son bord</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Zones d&apos;image&#xa0;: faites glisser sur un espace vide pour ajouter un cadre, à l&apos;intérieur d&apos;un cadre pour le déplacer, sur ses coins pour le redimensionner&#xa0;; Suppr le supprime&#xa0;; Ctrl+Z annuler, Ctrl+Y rétablir.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Annuler, garder l&apos;original</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Utiliser ces bords</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Confirmer les bords de page actuels et traiter</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Bords confirmés par l&apos;utilisateur&#xa0;; vérifiez que les bords de page et le texte sont complets.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Les coins doivent se trouver dans la photo et ne doivent ni se croiser ni se chevaucher.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>Les bords physiques de la page sont invalides ou discontinus&#xa0;; ajustez les coins, les courbes et la reliure.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Gardez les points de contrôle de la reliure dans la photo.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>La reliure doit s&apos;étendre sans interruption entre la page gauche et la page droite, sans revenir en arrière ni se croiser.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>Une courbe sort de la photo ou en croise une autre&#xa0;; ajustez les courbes des bords de page et la reliure.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Livre</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Numérisation de livres, avec séparation des pages</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Affinage des lignes de texte, veuillez patienter…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Correction de la reliure et des bords de page…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Création de l&apos;image aplanie…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Création de l&apos;image en noir et blanc…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Aplanissement de la courbure des pages…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Correction des lignes de texte…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Recherche et suppression des doigts qui tiennent la page…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Analyse de la zone des pages…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>Pour les pages illustrées, ajustez la zone des deux pages. La photo d&apos;origine a été conservée.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>Les modèles de numérisation de livres ne sont pas disponibles. La photo d&apos;origine a été conservée.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>Impossible de lire l&apos;image de la page. La photo d&apos;origine a été conservée.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Le traitement des pages a échoué. La photo d&apos;origine a été conservée. Vérifiez la zone des pages ou la mise en page.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Détection et aplanissement des pages…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Traitement des pages annulé. La photo d&apos;origine a été conservée.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Délai de traitement des pages dépassé. La photo d&apos;origine a été conservée.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Pages aplanies</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Pages aplanies. Vérifiez les zones d&apos;image et le texte qui les entoure.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>La géométrie a été corrigée, mais la courbure n&apos;a pas pu être aplanie. Vérifiez le résultat.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>Les pages visibles ont été aplanies. Une partie du papier dépasse de la photo&#xa0;; vérifiez que les bords de page et le contenu sont complets.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Aplanissement terminé. Vérifiez le contenu près des bords de page et de la reliure.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>Le traitement des pages a pris trop de temps et a été arrêté&#xa0;; la photo d&apos;origine a été conservée. Vous pouvez ajuster la zone des pages et réessayer.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>Le bord de page risque de couper du texte&#xa0;; la photo d&apos;origine a été conservée. Déplacez le bord de page vers l&apos;extérieur et réessayez.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>La page est trop près du bord de la photo&#xa0;: impossible de confirmer qu&apos;aucun texte n&apos;est coupé&#xa0;; la photo d&apos;origine a été conservée. Placez tout le livre dans l&apos;image ou ajustez la zone des pages, puis réessayez.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>Le traitement des pages n&apos;a pas abouti&#xa0;; la photo d&apos;origine a été conservée. Vous pouvez vérifier et ajuster la zone à la main, puis réessayer.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>L&apos;image est vide</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Le traitement des pages a échoué&#xa0;; la photo d&apos;origine a été conservée.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>Aucun livre ouvert n&apos;a été trouvé sur la photo. La photo d&apos;origine a été conservée. Placez le livre ouvert entièrement dans le champ et réessayez.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Numériser une page</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Numériser plusieurs pages</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Page simple</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Double page, gauche d&apos;abord</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Double page, droite d&apos;abord</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Double page fusionnée</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Page principale (auto)</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Page gauche</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Page droite</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (image)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Texte (OCR)</translation>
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
        <translation>Numériser</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Traitement…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Ouvrir une photo de livre</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Images (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Mode de capture</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervalle de capture</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Mode de numérisation</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Disposition des pages</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>Page simple&#xa0;: seule la page choisie de la double page est produite&#xa0;; double page, gauche d&apos;abord&#xa0;: la page gauche puis la droite&#xa0;; droite d&apos;abord&#xa0;: la page droite puis la gauche&#xa0;; double page fusionnée&#xa0;: une seule image au format paysage.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Page à conserver</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>En automatique, la page complète qui occupe l&apos;essentiel de l&apos;image est retenue&#xa0;; si les deux se valent, la page gauche est prise en premier, puis ce côté est conservé après chaque numérisation. Choisissez de nouveau l&apos;automatique pour refaire le choix.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Basculer gauche/droite</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Type d&apos;image</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Qualité noir et blanc</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Illustrations en niveaux de gris</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>Si la case est cochée, le texte passe en noir et blanc tandis que les photos et les illustrations gardent leurs nuances. Si elle est décochée, les photos et les illustrations passent aussi en noir et blanc pur.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Effacer les doigts sur la page</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Seuls les doigts posés sur les marges blanches sont effacés&#xa0;; ceux qui couvrent le texte, les images ou les tampons sont laissés tels quels.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>Pour un texte fin en noir et blanc, choisissez PNG ou PDF, sans perte. Le JPG estompe les bords du texte.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Langue de reconnaissance</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mode de nommage</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Préfixe du nom</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Saisir le préfixe</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Ajuster la zone des pages</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Prend l&apos;image actuelle&#xa0;; ajustez les bords de page et la reliure, puis lancez le traitement</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Ouvrir une photo de livre…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Le texte et le fond passent en noir et blanc&#xa0;; les tampons rouges et bleus détectés gardent leur couleur.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Conserve des bords de traits plus fins&#xa0;; fichiers plus volumineux.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Fichiers plus légers, faciles à consulter et à partager.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Page retenue&#xa0;: en attente de détection des pages</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Page retenue&#xa0;: page choisie introuvable</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Page retenue&#xa0;: page unique</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>page droite</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>page gauche</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (manuelle)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (conservée)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (automatique)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Page retenue&#xa0;: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Caméra non initialisée</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Impossible d&apos;obtenir l&apos;image</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Impossible d&apos;enregistrer la photo d&apos;origine. Vérifiez le dossier d&apos;enregistrement ou l&apos;espace disque.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Le traitement des pages a échoué&#xa0;; aucune numérisation n&apos;a été produite. %1
La photo d&apos;origine se trouve ici&#xa0;: %2&#xa0;; cliquez sur «&#xa0;Ajuster la zone des pages&#xa0;» pour la traiter à la main.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Le traitement des pages n&apos;a pas abouti&#xa0;: %1
Photo d&apos;origine&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>%1 page(s) n&apos;ont pas pu être écrites dans le dossier d&apos;enregistrement et ne figurent pas dans la liste&#xa0;: %2
Vérifiez l&apos;espace libre et les droits d&apos;écriture&#xa0;; l&apos;original est conservé ici&#xa0;: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Traitement des pages arrêté&#xa0;: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Traitement des pages annulé. La photo d&apos;origine a été conservée.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>Les pages n&apos;ont pas pu être écrites dans le dossier d&apos;enregistrement.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Une erreur s&apos;est produite lors du traitement ou de l&apos;enregistrement de l&apos;image.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>Pages en cache illisibles, non exportées&#xa0;: %1</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Impossible d&apos;ouvrir la photo de livre&#xa0;: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Échec de l&apos;enregistrement&#xa0;: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>La page choisie est introuvable. Ajustez la position ou choisissez de nouveau «&#xa0;Page principale (auto)&#xa0;».</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>Les bords de page et les options de traitement enregistrés ont été chargés&#xa0;; ajustez-les et relancez le traitement.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>La page choisie est introuvable&#xa0;; la photo d&apos;origine a été conservée. Placez la page choisie dans l&apos;image ou choisissez de nouveau «&#xa0;Page principale (auto)&#xa0;».</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>Mémoire insuffisante pour fusionner les deux pages&#xa0;; la photo d&apos;origine a été conservée. Fermez d&apos;autres programmes et réessayez.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>La détection des pages n&apos;est pas disponible&#xa0;; impossible d&apos;ajuster la zone des pages.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Détection de la zone des pages…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Annulé&#xa0;; la photo d&apos;origine n&apos;a pas été modifiée</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>La dernière numérisation ne s&apos;est pas terminée. Sa photo est conservée ici&#xa0;: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Numérisation arrêtée. La photo d&apos;origine a été conservée&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Rotation à gauche</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Rotation à droite</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Cette page en cache est endommagée et illisible&#xa0;; elle ne sera pas exportée.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Illisible</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>L&apos;image capturée n&apos;a pas pu être écrite dans le dossier de cache %1.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Supprimer cette image en cache&#xa0;?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Mode de balance des blancs</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Balance des blancs automatique</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Balance des blancs manuelle</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Température de couleur</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>Luminosité LED</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Mode d&apos;exposition</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Temps d&apos;exposition</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Mode de mise au point</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Autofocus (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Mise au point manuelle (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Distance de mise au point</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Compensation du contre-jour</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Fréquence secteur</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Désactivé</translation>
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
        <translation>Diaphragme</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Panoramique</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Inclinaison</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Contrôle caméra</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Propriétés de la caméra</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>La caméra a été déconnectée&#xa0;; ses propriétés ne peuvent plus être modifiées</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Cette caméra ne permet pas de régler la distance de mise au point</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>La caméra a refusé ce réglage&#xa0;; sa valeur actuelle est rétablie</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Échec du rétablissement des valeurs par défaut. Réessayez</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Certaines propriétés de la caméra n&apos;ont pas pu être lues</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Impossible de lire les propriétés de la caméra</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Compris</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>L&apos;accès à la caméra n&apos;est pas autorisé. Autorisez-le sous «&#xa0;Autorisations système&#xa0;» dans les paramètres</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>L&apos;image d&apos;entrée est vide</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Traitement...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Recadrage...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Les bords du recadrage ne peuvent pas être corrigés sans risque. Ajustez la zone de recadrage et réessayez.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Application de l&apos;effet...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>«&#xa0;Noir et blanc, tampons conservés&#xa0;» nécessite le fichier de modèle de détection des tampons seal_detector.onnx, qui est introuvable&#xa0;; l&apos;image n&apos;a pas été enregistrée.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>«&#xa0;Niveaux de gris&#xa0;» nécessite le fichier de modèle de protection des images seal_detector.onnx, qui est introuvable&#xa0;; l&apos;image n&apos;a pas été enregistrée.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>L&apos;effet d&apos;image a échoué. Vérifiez les fichiers de modèle et réessayez.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Choisir les langues</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>Langues choisies&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Surveillance de l&apos;entrée</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Demande d&apos;autorisation…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Autorisé</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Pas encore demandé</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Non autorisé</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Restreint par le système ou votre organisation</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Géré par le système</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Indéterminé</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Pris en charge</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Détecté, pas encore pris en charge</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Détecté, VID/PID illisibles</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Autre périphérique vidéo</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (confirmé)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Application&#xa0;: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>Système d&apos;exploitation&#xa0;: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Noyau&#xa0;: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Architecture&#xa0;: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>%1 (autorisation)&#xa0;: %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Recherche des périphériques en cours</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Diagnostic indisponible</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Diagnostic des périphériques indisponible, code d&apos;erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Aucun périphérique connecté détecté</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>%1 au total</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>%1 affichés sur %2</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Périphérique sans nom</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Indisponible</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>ID de périphérique tronqué</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Pris en charge par le SDK (l&apos;ouverture peut quand même échouer)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnostic des périphériques</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Vérifie ce système et les périphériques vidéo connectés. Se met à jour automatiquement quand un périphérique est branché ou débranché.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Résumé du système</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Périphériques connectés à cet ordinateur</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Périphérique</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>État</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Copier les informations</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Exporter le diagnostic</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Informations du périphérique copiées</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>Fichiers ZIP (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Exportation du diagnostic…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Exporté vers&#xa0;:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Impossible de créer un dossier temporaire pour le diagnostic</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Impossible d&apos;écrire le résumé du diagnostic</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Impossible de copier les journaux</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Impossible de copier les fichiers de plantage</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Impossible de créer l&apos;archive de diagnostic</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Impossible d&apos;écrire le fichier cible</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Impossible d&apos;enregistrer l&apos;archive de diagnostic</translation>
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
        <translation>Numérisation de documents, avec recadrage automatique, plusieurs pages et pièces d&apos;identité</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Numériser une page</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Numériser plusieurs pages</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Numériser une pièce d&apos;identité</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Recto-verso, côte à côte</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Recto-verso, l&apos;un sous l&apos;autre</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (image)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Texte (OCR)</translation>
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
        <translation>Numériser</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Mode de capture</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervalle de capture</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Mode de numérisation</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Recadrage</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Type d&apos;image</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Langue de reconnaissance</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mode de nommage</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Préfixe du nom</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Saisir le préfixe</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Échec de l&apos;enregistrement de l&apos;image</translation>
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
        <translation>Mise au point manuelle</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Près</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Loin</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restaurer</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Passer</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Nom de fichier invalide&#xa0;: il ne peut pas être vide ni contenir «&#xa0;/&#xa0;», «&#xa0;\&#xa0;» ou «&#xa0;..&#xa0;»</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Ajout du filigrane...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Échec de la conversion de l&apos;image</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Filigrane ajouté</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>L&apos;effet d&apos;image a échoué. Vérifiez les fichiers de modèle et réessayez.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Conversion en niveaux de gris...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Converti en niveaux de gris</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Rotation de l&apos;image...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Rotation effectuée</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Recadrage de l&apos;image...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Les bords du recadrage ne peuvent pas être corrigés sans risque. Ajustez la zone de recadrage et réessayez.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Recadrage effectué</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Détection des bords du document...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Détection terminée</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Image ou chemin invalide</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Enregistrement de l&apos;image...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Échec de l&apos;enregistrement, code d&apos;erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Recadrage automatique...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Recadrage...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>L&apos;image d&apos;entrée est vide</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Rotation...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Application de l&apos;effet...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Prendre des photos et les enregistrer en images JPG, PNG ou BMP</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Numériser des documents et les enregistrer en images ou en PDF</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Lire des codes-barres&#xa0;; enregistrer les images ou exporter les codes selon les réglages</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Aperçu en direct avec annotations au tableau blanc&#xa0;; enregistrer les images annotées</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Numériser des livres et enregistrer images ou documents selon les réglages</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Guide&#xa0;: affiche de nouveau ces conseils</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Change la langue de l&apos;interface</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Paramètres, et export des paramètres et des journaux</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Choisir la caméra, sa résolution et les réglages de l&apos;image</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Faire pivoter l&apos;aperçu, zoomer ou dézoomer</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Choisir le mode de capture, le recadrage, le format de sortie, etc.</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>条码</source>
        <translation>Code-barres</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Tableau blanc</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Numérisation de livres</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Livre</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Caméras Wi-Fi</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Rotation à gauche</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Rotation à droite</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Figer l&apos;image</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Flèche</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Journaux et diagnostic</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Choisir une couleur</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirmer la suppression</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Supprimer cette image&#xa0;?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Impossible de supprimer le fichier&#xa0;: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Supprimer l&apos;image sélectionnée&#xa0;?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Supprimer les %1 images sélectionnées&#xa0;?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Fichiers impossibles à supprimer&#xa0;: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Supprimer les images en cache sélectionnées&#xa0;?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Choisir le dossier d&apos;enregistrement</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Paramètres du module %1
(en développement...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Aucune page d&apos;aide en ligne n&apos;est définie. Cliquez sur «&#xa0;Guide&#xa0;» pour découvrir les opérations de base.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Impossible d&apos;ouvrir la page d&apos;aide&#xa0;: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>En attente de l&apos;autorisation de la caméra…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>La caméra est restreinte par le système ou votre organisation</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>L&apos;accès à la caméra n&apos;est pas autorisé. Autorisez-le sous «&#xa0;Autorisations système&#xa0;» dans les paramètres</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Recherche des caméras...
Si rien ne se passe, essayez un autre port USB ou redémarrez la caméra</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Aucune caméra détectée
Branchez une caméra de documents ou vérifiez son câble USB</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>La caméra a été déconnectée
Reconnectez-la</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>Les données de l&apos;image sont invalides</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Impossible de créer un fichier temporaire</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Le fichier n&apos;existe plus et ne peut pas être renommé</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Nom de fichier invalide</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Un fichier portant ce nom existe déjà</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Échec du renommage</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Échec de la mise à jour&#xa0;: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>Vous disposez de la dernière version</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Préparation de la mise à jour...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Caméra Wi-Fi connectée&#xa0;: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Caméra connectée&#xa0;: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Caméra Wi-Fi déconnectée&#xa0;: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Caméra déconnectée&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Nécessite le fichier de modèle seal_detector.onnx (détection des images et des tampons)&#xa0;; sans lui, la capture échoue en indiquant pourquoi et aucune image n&apos;est enregistrée.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>L&apos;image n&apos;a pas pu être enregistrée&#xa0;; elle est conservée et sera enregistrée lors de la prochaine capture.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>L&apos;image n&apos;a pas pu être enregistrée ni conservée.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Aucun texte reconnu</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Le fichier de sortie est vide</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>Le texte reconnu ne correspond pas à la langue OCR choisie</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Le fichier Word ou Excel produit n&apos;est pas valide</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Impossible de lire le fichier de sortie</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Le fichier exporté n&apos;a pas passé la vérification</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Le préfixe du nom de fichier ne peut contenir ni séparateur de chemin ni «&#xa0;..&#xa0;»&#xa0;: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>L&apos;image est vide et ne peut pas être enregistrée</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Aucun dossier d&apos;enregistrement n&apos;est défini</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Impossible de créer le dossier&#xa0;: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Échec de l&apos;enregistrement&#xa0;: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Échec de l&apos;enregistrement&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Aucune image à enregistrer</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>Impossible de créer le PDF&#xa0;: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Aucune image à exporter</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Choisissez d&apos;abord une langue OCR</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Échec de l&apos;export Excel&#xa0;: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>Échec de l&apos;export OCR. Vérifiez les droits du dossier d&apos;enregistrement, l&apos;espace disque libre et la disponibilité de l&apos;OCR</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>L&apos;export OCR n&apos;est pas valide&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>Échec de l&apos;OCR&#xa0;: %1. Aucun fichier enregistré</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>Le fichier Word OCR finalisé n&apos;est pas valide&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>Échec de l&apos;OCR vers Word&#xa0;: %1. Aucun fichier enregistré</translation>
    </message>
</context>
<context>
    <name>PhotoModule</name>
    <message>
        <source>拍照</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>快速拍照，支持倒计时和连续拍照</source>
        <translation>Photos rapides, avec compte à rebours et capture en continu</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Capturer</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Mode de capture</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Intervalle de capture</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Recadrage</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Type d&apos;image</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mode de nommage</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Préfixe du nom</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Saisir le préfixe</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Choisir le dossier d&apos;enregistrement</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Caméra non initialisée</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Impossible d&apos;obtenir l&apos;image</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Échec de l&apos;enregistrement de l&apos;image</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Aucune image valide n&apos;a été produite</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Les zones d&apos;image doivent se trouver dans la photo, leurs coins ne doivent pas se croiser, et il ne peut y avoir plus de 64 zones.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Échec de la préparation de la mise à jour</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Enregistrement déjà en cours</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Résolution vidéo invalide&#xa0;: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Impossible de créer l&apos;enregistreur</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Impossible de démarrer l&apos;enregistrement</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Échec de l&apos;enregistrement. Réessayez.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>N&apos;appuyez que sur une seule pédale, sans aucune autre touche en même temps.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Appuyer</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Relâcher</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Appuyer, relâcher, confirmer</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>L&apos;association d&apos;une pédale n&apos;est pas encore prise en charge sur cette plateforme</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>L&apos;écoute des entrées est indisponible. Redémarrez l&apos;application et réessayez</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Non associée</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Non connectée. Branchez la pédale&#xa0;; après un changement de port, un nouvel apprentissage peut être nécessaire</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>La pédale ne peut pas être distinguée d&apos;un autre périphérique. Refaites l&apos;apprentissage</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connectée</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Autorisez la surveillance de l&apos;entrée, puis revenez et réessayez</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Relâchez d&apos;abord la pédale, puis appuyez dessus pour numériser</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Pédale</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>Une fois la pédale associée, un appui lance la numérisation.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Association de la pédale</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Activer la pédale</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>Après l&apos;apprentissage, chaque appui lance la numérisation dans le module actif. Ne fonctionne que si la fenêtre principale est au premier plan et qu&apos;aucune image n&apos;est en cours de traitement.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Pédale associée</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Touche de déclenchement</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>État</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Réapprendre</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Apprendre</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Dissocier</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Apprentissage de la pédale</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Appuyez sur la pédale puis relâchez-la, une seule fois. Aucune numérisation pendant l&apos;apprentissage.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>En attente d&apos;un appui</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Utiliser cette association</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Reconnue</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Périphérique&#xa0;: %1
Touche&#xa0;: %2
Vérifiez qu&apos;il s&apos;agit bien de votre pédale.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Le périphérique a été déconnecté. Appuyez de nouveau sur la pédale.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Délai d&apos;apprentissage dépassé&#xa0;; l&apos;association n&apos;a pas été modifiée. Réessayez.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Compression standard</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Compression faible</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Compression élevée</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Pédale</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Autorisations système</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnostic</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Compression des images</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Numérisation de livres</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (image)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (image)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Conserver les photos d&apos;origine</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Conserve les photos d&apos;origine pour un retraitement ultérieur&#xa0;; utilise de l&apos;espace disque supplémentaire.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Enregistre les photos d&apos;origine, avant recadrage et aplanissement, pour pouvoir réajuster les pages&#xa0;; utilise de l&apos;espace disque supplémentaire. S&apos;applique aux numérisations suivantes. Si l&apos;option est désactivée, les originaux des pages enregistrées avec succès sont supprimés à la numérisation suivante ou à la fermeture&#xa0;; ceux des numérisations échouées, annulées ou pas entièrement exportées sont conservés. Les pages dont l&apos;original a été supprimé ne peuvent plus être réajustées.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Valeurs par défaut</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>La caméra en attente d&apos;autorisation a été déconnectée</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>La caméra est restreinte par le système ou votre organisation</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>L&apos;accès à la caméra n&apos;est pas autorisé. Autorisez-le sous «&#xa0;Autorisations système&#xa0;» dans les paramètres</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Traitement...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Suite pour caméras de documents</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Démarrage…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Images&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>SystemPermissionPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>用于实时预览、拍照和录像</source>
        <translation>Pour l&apos;aperçu en direct, les photos et les enregistrements vidéo</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Utilisé uniquement pour enregistrer le son</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Surveillance de l&apos;entrée (pédale)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Pour l&apos;apprentissage de la pédale et la numérisation à la pédale. À autoriser dans les Réglages Système de macOS&#xa0;; rouvrez l&apos;application si le système le demande.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Autorisé</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Pas encore demandé</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Non autorisé</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Restreint par le système ou votre organisation</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Géré par le système</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Indéterminé</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Demande d&apos;autorisation…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Demander l&apos;accès</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Ouvrir les paramètres système</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>L&apos;opération sur les autorisations n&apos;a pas pu être effectuée. Réessayez plus tard</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Recherche de mises à jour...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Version actuelle&#xa0;: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Nouvelle version disponible&#xa0;: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>La nouvelle version peut être installée</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Téléchargement...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Téléchargement... (%1 Mo)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Téléchargement... %1&#xa0;%</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Application de la mise à jour...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Préparation de la mise à jour...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Mise à jour...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>La mise à jour est prête. Redémarrez l&apos;application</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Mise à jour annulée</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Remplir toute la page</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>En haut au centre</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Au milieu à gauche</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Au centre</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Au milieu à droite</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>En bas au centre</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Sans filigrane</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Ajouter un filigrane</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Choisir une image de filigrane</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Opaque</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Semi-transparent</translation>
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
        <translation>Incliné</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Fichiers image (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>WhiteboardModule</name>
    <message>
        <source>展台</source>
        <translation>Tableau blanc</translation>
    </message>
    <message>
        <source>实时展示画面，支持批注和录制</source>
        <translation>Présentation en direct, avec annotations et enregistrement</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Type d&apos;image</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mode de nommage</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Préfixe du nom</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Saisir le préfixe</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Capturer</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Image d&apos;origine</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Noir et blanc, tampons conservés</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Numéro séquentiel</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sans suffixe</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Arrêter l&apos;enregistrement</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Démarrer l&apos;enregistrement</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Caméra non initialisée</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Vue non initialisée</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Impossible d&apos;obtenir l&apos;image actuelle</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Impossible de composer la capture d&apos;écran</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Échec de l&apos;enregistrement de l&apos;image</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Caméras Wi-Fi</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Rechercher des caméras (mode routeur)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Ajouter la sélection</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Ajout par adresse</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Récentes (clic pour remplir, clic droit pour supprimer)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>Réglages station (STA)</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Afficher le mot de passe</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Facultatif&#xa0;; laisser vide pour automatique</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID&#xa0;:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>IP statique&#xa0;:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>Activer le mode STA</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Connecter la caméra au Wi-Fi du routeur ci-dessus (mode STA)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>Rétablir le mode AP</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>Effacer les réglages STA de la caméra et rétablir son point d&apos;accès (mode AP)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Réglages enregistrés (clic pour remplir, clic droit pour supprimer)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Arrêter la recherche</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Recherche des caméras sur le réseau local</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Aucune caméra trouvée. Vérifiez qu&apos;elle est allumée ou connectée au routeur, puis réessayez.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Caméras ajoutées&#xa0;: %1&#xa0;; connexion impossible&#xa0;: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Caméra Wi-Fi %1 ajoutée</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>Caméras Wi-Fi ajoutées&#xa0;: %1</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>Impossible de se connecter aux caméras sélectionnées. Vérifiez le réseau</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>Impossible de se connecter à la caméra %1. Vérifiez l&apos;adresse IP et le réseau</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>IP statique&#xa0;: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Ajoutez ou choisissez d&apos;abord une caméra Wi-Fi</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Saisissez le SSID</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>Échec de l&apos;activation du mode STA</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>Mode STA activé</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>Mode AP rétabli</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>Échec du rétablissement du mode AP</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Masquer le mot de passe</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Les caméras Wi-Fi nécessitent la bibliothèque du fabricant libml_camera.so&#xa0;; Wi-Fi indisponible</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Capture manuelle</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Capture automatique</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Capture à intervalles</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Sans recadrage</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Recadrage automatique</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Recadrage auto (multi-images)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Personnalisé (rectangle)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Image d&apos;origine</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Noir et blanc, tampons conservés</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Numéro séquentiel</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Sans suffixe</translation>
    </message>
</context>
</TS>
