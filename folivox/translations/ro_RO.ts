<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro_RO">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Anulează</translation>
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
        <translation>Cod de bare</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Citire coduri de bare: unul sau mai multe coduri, multe formate de ieșire</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Captură manuală</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Captură automată</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Captură temporizată</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Un singur cod</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Mai multe coduri</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Deschide adresa web</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Fără decupare</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Decupare automată</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Decupare automată multiplă</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizat</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Dreptunghi personalizat</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Imagine originală</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Tonuri de gri</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Alb-negru</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Alb-negru, cu ștampile</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (imagine)</translation>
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
        <translation>Număr de ordine</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Dată și oră</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Fără sufix</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Conținutul codului</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Mod de captură</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Interval de captură</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Mod de citire coduri</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Mod de decupare</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Efect de ieșire</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de ieșire</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mod de denumire</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefix de nume</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Introduceți prefixul</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Scanează</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Oprește</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Pornește</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>Citirea codurilor de bare nu este disponibilă</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Nu se poate obține imaginea de la cameră</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Nu s-a găsit niciun cod de bare</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Nu se poate scrie lista de coduri de bare: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Nu s-a găsit niciun cod de bare sau adresă web</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Ajustare zonă pagini</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Trageți punctele rotunde pentru a ajusta colțurile și cotorul, trageți pătratele pentru a ajusta marginile paginii, faceți dublu clic pe un pătrat pentru a îndrepta marginea respectivă. Rotița pentru zoom, butonul din mijloc sau Spațiu și tragere pentru deplasare; Ctrl+Z anulare, Ctrl+Y refacere, Ctrl+0 potrivire în fereastră, Ctrl+R resetarea zonei.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>Detectarea automată a eșuat; acesta este un cadru de referință manual, aliniați-l cu marginile reale ale hârtiei.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>O parte din pagini se află în afara fotografiei; se poate confirma doar zona vizibilă.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Marginile paginii</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Zone de imagine</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Șterge zona de imagine selectată</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Revino la detectarea automată</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Trageți pătratele pentru a ajusta marginile paginii, faceți dublu clic pe un pătrat pentru a îndrepta marginea</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Zone de imagine: trageți pe un spațiu gol pentru a adăuga un cadru, trageți în interiorul unui cadru pentru a-l muta, trageți de colțuri pentru a-i schimba forma, Delete îl elimină; Ctrl+Z anulare, Ctrl+Y refacere.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Anulează, păstrează originalul</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Folosește aceste margini</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Confirmă marginile actuale ale paginii și procesează</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Margini confirmate de utilizator; verificați dacă marginile paginii și textul sunt complete.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Colțurile trebuie să se afle în interiorul fotografiei și nu trebuie să se intersecteze sau să se suprapună.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>Marginile fizice ale paginii sunt nevalide sau întrerupte; ajustați colțurile, curbele și cotorul.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Păstrați punctele de control ale cotorului în interiorul fotografiei.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>Cotorul trebuie să se întindă continuu între pagina stângă și cea dreaptă, fără să se întoarcă sau să se intersecteze.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>O curbă iese din fotografie sau intersectează o alta; ajustați curbele marginilor paginii și cotorul.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Scanare cărți, cu împărțire pe pagini</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Se rafinează rândurile de text, așteptați…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Se corectează cotorul și marginile paginii…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Se generează imaginea aplatizată…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Se generează imaginea alb-negru…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Se aplatizează suprafața paginii…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Se corectează rândurile de text…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Se caută și se elimină degetele care țin pagina…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Se analizează zona paginii…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>Pentru paginile cu imagini, ajustați zona celor două pagini. Fotografia originală a fost păstrată.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>Modelele pentru scanarea cărților nu sunt disponibile. Fotografia originală a fost păstrată.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>Imaginea paginii nu poate fi citită. Fotografia originală a fost păstrată.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Procesarea paginii nu a reușit. Fotografia originală a fost păstrată. Verificați zona paginii sau aranjarea în pagină.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Se detectează și se aplatizează paginile…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Procesarea paginii a fost anulată. Fotografia originală a fost păstrată.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Procesarea paginii a depășit timpul limită. Fotografia originală a fost păstrată.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Pagini aplatizate</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Pagini aplatizate. Verificați zonele de imagine și textul din jurul lor.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>Geometria a fost corectată, dar suprafața nu a putut fi aplatizată. Verificați rezultatul.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>Paginile vizibile au fost aplatizate. O parte din hârtie se află în afara fotografiei; verificați dacă marginile paginii și conținutul sunt complete.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Aplatizare încheiată. Verificați conținutul de lângă marginile paginii și cotor.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>Procesarea paginii a durat prea mult și a fost oprită; fotografia originală a fost păstrată. Puteți ajusta zona paginii și încerca din nou.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>Marginea paginii poate tăia din text; fotografia originală a fost păstrată. Mutați marginea paginii spre exterior și încercați din nou.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>Pagina este aproape de marginea fotografiei, deci nu se poate confirma că nu s-a tăiat din text; fotografia originală a fost păstrată. Aduceți toată cartea în cadru sau ajustați zona paginii și încercați din nou.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>Procesarea paginii nu s-a încheiat; fotografia originală a fost păstrată. Puteți verifica și ajusta manual zona, apoi încercați din nou.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>Imaginea este goală</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Procesarea paginii a eșuat; fotografia originală a fost păstrată.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>Nu a fost găsită nicio carte deschisă în fotografie. Fotografia originală a fost păstrată. Așezați cartea deschisă complet în cadru și încercați din nou.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Scanare pagină unică</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Scanare mai multe pagini</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Pagină unică</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>2 pagini, stânga-dreapta</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>2 pagini, dreapta-stânga</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>2 pagini îmbinate</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Pagina principală</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Pagina stângă</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Pagina dreaptă</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Fină</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (imagine)</translation>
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
        <translation>Scanează</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Oprește</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Procesare…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Pornește</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Deschide o fotografie de carte</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Imagini (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Mod de captură</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Interval de captură</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Mod de scanare</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Mod pagini</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>Pagină unică salvează doar pagina aleasă; 2 pagini, stânga-dreapta salvează pagina stângă, apoi pe cea dreaptă; dreapta-stânga salvează pagina dreaptă, apoi pe cea stângă; 2 pagini îmbinate salvează o singură imagine orizontală.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Pagina păstrată</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>Pagina principală alege automat pagina completă care ocupă cea mai mare parte a imaginii; când paginile sunt asemănătoare, se ia întâi pagina stângă, iar după scanare partea aleasă se păstrează. Alegeți din nou „Pagina principală” pentru o nouă decizie.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Comută stânga/dreapta</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Efect de ieșire</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Calitate alb-negru</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Ilustrații în tonuri de gri</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>Când este bifată, textul devine alb-negru, iar fotografiile și ilustrațiile își păstrează tonurile. Când nu este bifată, și fotografiile și ilustrațiile devin complet alb-negru.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Elimină degetele de pe pagini</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Se elimină doar degetele de pe marginile albe ale paginii; degetele care acoperă text, imagini sau ștampile rămân neschimbate.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de ieșire</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>Pentru text fin alb-negru alegeți PNG sau PDF, care sunt fără pierderi. JPG estompează marginile textului.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Limba de recunoaștere</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mod de denumire</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefix de nume</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Introduceți prefixul</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Ajustează zona paginii</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Preia imaginea curentă; trageți marginile paginii și cotorul, apoi procesați</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Deschide o fotografie…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportă</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Textul și fundalul devin alb-negru; ștampilele roșii și albastre detectate își păstrează culoarea.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Păstrează contururi mai fine ale caracterelor; imagini mai mari.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Imagini mai mici, ușor de vizualizat și de partajat.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Pagina curentă: se așteaptă detectarea paginilor</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Pagina curentă: pagina aleasă nu a fost găsită</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Pagina curentă: singura pagină</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>pagina dreaptă</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>pagina stângă</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (manual)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (păstrată)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (automat)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Pagina curentă: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Camera nu este inițializată</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Nu se poate obține imaginea</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Fotografia originală nu poate fi salvată. Verificați folderul de salvare sau spațiul pe disc.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Procesarea paginii a eșuat; nu s-a produs nicio scanare. %1
Fotografia originală se află la: %2; faceți clic pe „Ajustează zona paginii” pentru a o procesa manual.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Procesarea paginii nu s-a încheiat: %1
Fotografia originală: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>Pagini care nu au putut fi scrise în folderul de salvare: %1; nu apar în listă: %2
Verificați spațiul liber și permisiunea de scriere; originalul se află la: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Procesarea paginii s-a oprit: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Procesarea paginii a fost anulată. Fotografia originală a fost păstrată.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>Paginile nu au putut fi scrise în folderul de salvare.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>A apărut o eroare la procesarea sau salvarea imaginii.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>Pagini din cache care nu pot fi citite și nu au fost exportate: %1.</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Nu se poate deschide fotografia de carte: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Salvarea a eșuat: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>Pagina aleasă nu a fost găsită. Ajustați poziția sau alegeți din nou „Pagina principală”.</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>Marginile paginii și opțiunile de procesare salvate au fost încărcate; ajustați-le și procesați din nou.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>Pagina aleasă nu a fost găsită; fotografia originală a fost păstrată. Aduceți pagina aleasă în cadru sau alegeți din nou „Pagina principală”.</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>Memorie insuficientă pentru îmbinarea celor două pagini; fotografia originală a fost păstrată. Închideți alte programe și încercați din nou.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>Detectarea paginilor nu este disponibilă; zona paginii nu poate fi ajustată.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Se detectează zona paginii…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Anulat; fotografia originală este neschimbată</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>Ultima scanare nu s-a încheiat. Fotografia este păstrată în: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Scanare oprită. Fotografia originală a fost păstrată: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Rotește la stânga</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Rotește la dreapta</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Mută în sus</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Mută în jos</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Șterge</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Această pagină din cache este deteriorată și nu poate fi citită; nu va fi exportată.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Ilizibilă</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>Imaginea capturată nu a putut fi scrisă în folderul cache %1.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Șterge</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Ștergeți această imagine din cache?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Luminozitate</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Saturație</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Claritate</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Amplificare</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Nuanță</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Mod balans de alb</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Balans de alb automat</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Balans de alb manual</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Temperatură de culoare</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>Luminozitate LED</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Mod de expunere</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automat</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Timp de expunere</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Mod de focalizare</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Focalizare automată (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Focalizare manuală (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Distanță de focalizare</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Compensare contralumină</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Frecvența rețelei</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Dezactivat</translation>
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
        <translation>Diafragmă</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Panoramare</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Înclinare</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Rotire</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Imagine</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Control cameră</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispozitiv</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Proprietăți</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Proprietăți cameră</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>Camera a fost deconectată; proprietățile ei nu mai pot fi modificate</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Această cameră nu poate seta distanța de focalizare</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Valori implicite</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Oprit</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Pornit</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Baterie</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>Camera a refuzat această setare; se afișează din nou valoarea curentă</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Restabilirea valorilor implicite a eșuat. Încercați din nou</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Unele proprietăți ale camerei nu au putut fi citite</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Nu se pot citi proprietățile camerei</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Am înțeles</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Accesul la cameră nu este permis. Permiteți-l în „Permisiuni sistem” din setări</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>Imaginea de intrare este goală</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Se procesează...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Se decupează...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Marginile decupării nu pot fi corectate în siguranță. Ajustați zona de decupare și încercați din nou.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Se aplică efectul...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Gata</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>„Alb-negru, cu ștampile” necesită fișierul model pentru detectarea ștampilelor seal_detector.onnx, care nu a fost găsit; imaginea nu a fost salvată.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>„Tonuri de gri” necesită fișierul model pentru protecția imaginilor seal_detector.onnx, care nu a fost găsit; imaginea nu a fost salvată.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Efectul de imagine a eșuat. Verificați fișierele model și încercați din nou.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Căutare...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Alegeți limbile</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>Limbi alese: %1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Monitorizare intrări</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Cameră</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfon</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Se solicită permisiunea…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Permis</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Nesolicitat încă</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Nepermis</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Restricționat de sistem sau de organizația dvs.</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Gestionat de sistem</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Necunoscut</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Acceptat</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Detectat, încă neacceptat</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Detectat, VID/PID ilizibil</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Alt dispozitiv video</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (confirmat)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Altul</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Necunoscut</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Aplicație: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>Sistem de operare: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Nucleu: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Arhitectură: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>Permisiune %1: %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Se listează încă dispozitivele</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Diagnosticare indisponibilă</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Diagnosticarea dispozitivelor nu este disponibilă, cod de eroare: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Nu s-au găsit dispozitive conectate</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>Se afișează %1 din %2</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Dispozitiv fără nume</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Indisponibil</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>ID dispozitiv trunchiat</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Acceptat de SDK (poate totuși să nu se deschidă)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnosticare dispozitive</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Verifică acest sistem și dispozitivele video conectate. Se actualizează singur când un dispozitiv este conectat sau deconectat.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Rezumat sistem</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Dispozitive conectate la acest computer</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Dispozitiv</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Stare</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Conexiune</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Copiază informațiile</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Exportă diagnosticarea</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Informațiile dispozitivului au fost copiate</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>Fișiere ZIP (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Se exportă diagnosticarea…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Exportat în:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Nu se poate crea un folder temporar pentru diagnosticare</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Nu se poate scrie rezumatul diagnosticării</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Nu se pot copia jurnalele</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Nu se pot copia rapoartele de blocare</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Nu se poate crea arhiva de diagnosticare</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Nu se poate scrie fișierul de destinație</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Nu se poate salva arhiva de diagnosticare</translation>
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
        <translation>Scanare documente, cu decupare automată, mai multe pagini și acte de identitate</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Scanare pagină unică</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Scanare mai multe pagini</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Scanare act de identitate</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Față-verso, alăturate</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Față-verso, una sub alta</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (imagine)</translation>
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
        <translation>Scanează</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Oprește</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Pornește</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Mod de captură</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Interval de captură</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Mod de scanare</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Mod de decupare</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Efect de ieșire</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de ieșire</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Limba de recunoaștere</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mod de denumire</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefix de nume</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Introduceți prefixul</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportă</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Salvarea imaginii a eșuat</translation>
    </message>
</context>
<context>
    <name>FocusPopup</name>
    <message>
        <source>自动对焦</source>
        <translation>Automat</translation>
    </message>
    <message>
        <source>手动对焦</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Aproape</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Departe</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Minimizează</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximizează</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Închide</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restabilește</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Următorul</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Omite</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Nume de fișier nevalid: nu poate fi gol și nu poate conține &quot;/&quot;, &quot;\&quot; sau &quot;..&quot;</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Se adaugă filigranul...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Conversia imaginii a eșuat</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Filigran adăugat</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Efectul de imagine a eșuat. Verificați fișierele model și încercați din nou.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Se convertește în tonuri de gri...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Convertită în tonuri de gri</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Se rotește imaginea...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Rotită</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Se decupează imaginea...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Marginile decupării nu pot fi corectate în siguranță. Ajustați zona de decupare și încercați din nou.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Decupată</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Se detectează marginile documentului...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Detectare încheiată</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Imagine sau cale nevalidă</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Se salvează imaginea...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Salvarea a eșuat, cod de eroare: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Salvată</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Se decupează automat...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Se decupează...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>Imaginea de intrare este goală</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Se rotește...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Se aplică efectul...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Gata</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Fotografiați documente și salvați-le ca imagini JPG, PNG sau BMP</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Scanați documente și salvați-le ca imagini sau documente PDF</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Citiți coduri de bare; salvați imagini sau exportați codurile, după setări</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Vizualizare live cu adnotări pe tabla albă; salvați imaginile adnotate</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Scanați cărți și salvați imagini sau documente, după setări</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Ghid: afișează din nou aceste sfaturi</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Schimbă limba interfeței</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Setări și exportul setărilor și jurnalelor</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Alegeți camera, rezoluția și setările imaginii</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Rotiți, măriți și micșorați previzualizarea</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Alegeți modul de captură, modul de decupare, formatul de ieșire și altele</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>条码</source>
        <translation>Cod de bare</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Tablă albă</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Scanare carte</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Ajutor</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Ghid</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Limbă</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setări</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Cameră</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Rezoluție</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Camere Wi-Fi</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Selectează</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Răsfoiește</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Filigran</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Focalizare</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Rotește la stânga</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Rotește la dreapta</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Micșorează</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Mărește</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Ieșire din ecran complet</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Ecran complet</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Șterge selecția</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deselectează tot</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Selectează tot</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Îngheață imaginea</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Grosime pensulă</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Culoare</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Mută</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Dreptunghi</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Săgeată</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Creion</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Radieră</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Șterge tot</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Temă</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Luminoasă</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Întunecată</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Caută actualizări</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportă</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Jurnale și diagnosticare</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Alegeți o culoare</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirmare ștergere</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Ștergeți această imagine?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Nu se poate șterge fișierul: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Ștergeți imaginea selectată?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Ștergeți imaginile selectate (%1)?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Fișiere care nu au putut fi șterse: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Șterge</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Ștergeți imaginile selectate din cache?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Alegeți folderul de salvare</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Necunoscut</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Setări modul %1
(în lucru...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Nu este setată nicio pagină de ajutor online. Faceți clic pe „Ghid” pentru a afla pașii de bază.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Nu se poate deschide pagina de ajutor: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Mărime reală</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Potrivire în fereastră</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Se așteaptă permisiunea pentru cameră…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Camera este restricționată de sistem sau de organizația dvs.</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Accesul la cameră nu este permis. Permiteți-l în „Permisiuni sistem” din setări</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Se caută camere...
Dacă nu se întâmplă nimic mult timp, încercați alt port USB sau reporniți camera</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Nu s-a găsit nicio cameră
Conectați o cameră de documente sau verificați cablul USB</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>Camera a fost deconectată
Reconectați-o</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Deschide</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copiază</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Redenumește</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Șterge selecția</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notificare</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>Datele imaginii sunt nevalide</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Eroare</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Nu se poate crea un fișier temporar</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Fișierul nu mai există și nu poate fi redenumit</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Nume de fișier nevalid</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Există deja un fișier cu acest nume</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Redenumirea a eșuat</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Actualizarea a eșuat: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>Aveți cea mai recentă versiune</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Se pregătește actualizarea...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Cameră Wi-Fi conectată: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Cameră conectată: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Cameră Wi-Fi deconectată: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Cameră deconectată: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Necesită fișierul model seal_detector.onnx (detectarea imaginilor și a ștampilelor); fără el, captura eșuează, se afișează motivul și nu se salvează nicio imagine.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>Imaginea nu a putut fi salvată; a fost reținută și va fi salvată la următoarea captură.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>Imaginea nu a putut fi salvată și nici reținută.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Nu a fost recunoscut niciun text</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Fișierul de ieșire este gol</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>Textul recunoscut nu corespunde limbii OCR alese</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Fișierul Word sau Excel generat nu este valid</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Nu se poate citi fișierul de ieșire</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Fișierul exportat nu a trecut verificarea</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Prefixul numelui de fișier nu poate conține un separator de cale sau „..”: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>Imaginea este goală și nu poate fi salvată</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Nu este setat niciun folder de salvare</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Nu se poate crea folderul: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Salvarea a eșuat: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Salvarea a eșuat: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Nu există imagini de salvat</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>Nu se poate crea PDF-ul: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Nu există imagini de exportat</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Alegeți mai întâi o limbă OCR</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Exportul Excel a eșuat: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>Exportul OCR a eșuat. Verificați permisiunile folderului de salvare, spațiul liber pe disc și dacă OCR este disponibil</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>Exportul OCR nu este valid: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>OCR a eșuat: %1. Nu s-a salvat niciun fișier</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>Fișierul Word OCR finalizat nu este valid: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>OCR în Word a eșuat: %1. Nu s-a salvat niciun fișier</translation>
    </message>
</context>
<context>
    <name>PhotoModule</name>
    <message>
        <source>拍照</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>快速拍照，支持倒计时和连续拍照</source>
        <translation>Fotografii rapide, cu numărătoare inversă și captură continuă</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Capturează</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Oprește</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Pornește</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Mod de captură</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Interval de captură</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Mod de decupare</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Efect de ieșire</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de ieșire</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mod de denumire</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefix de nume</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Introduceți prefixul</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Alegeți folderul de salvare</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Camera nu este inițializată</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Nu se poate obține imaginea</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Salvarea imaginii a eșuat</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Nu s-a produs nicio imagine validă</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Zonele de imagine trebuie să se afle în interiorul fotografiei, colțurile lor nu trebuie să se intersecteze și pot exista cel mult 64 de zone.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Pregătirea actualizării a eșuat</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Înregistrarea este deja în curs</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Rezoluție video nevalidă: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Nu se poate crea înregistratorul</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Nu se poate porni înregistrarea</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Salvarea a eșuat. Încercați din nou.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Apăsați o singură pedală și nicio altă tastă în același timp.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Apăsare</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Eliberare</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirmare</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Apăsare, eliberare, confirmare</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>Pedalele nu pot fi asociate încă pe această platformă</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>Ascultarea intrărilor nu este disponibilă. Reporniți aplicația și încercați din nou</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Neasociat</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Neconectat. Conectați pedala; după schimbarea portului poate fi nevoie să o învățați din nou</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>Pedala nu poate fi deosebită de alt dispozitiv. Învățați-o din nou</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Conectat</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Dezactivat</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Permiteți monitorizarea intrărilor, apoi reveniți și încercați din nou</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Eliberați mai întâi pedala, apoi apăsați-o pentru a scana</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Pedală</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>După asocierea unei pedale, o apăsare pornește scanarea.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Asociere pedală</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Activează pedala</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>După învățare, fiecare apăsare scanează în modulul curent. Funcționează doar cât timp fereastra principală este în prim-plan și nu se procesează nicio imagine.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Dispozitiv asociat</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Tastă de declanșare</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Stare</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Învață din nou</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Învață pedala</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Disociază</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Învățarea pedalei</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Apăsați și eliberați pedala o dată. Nu se scanează nimic în timpul învățării.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>Se așteaptă o apăsare</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Anulează</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Folosește asocierea</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Recunoscut</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Dispozitiv: %1
Tastă: %2
Verificați dacă aceasta este pedala dvs.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Dispozitivul a fost deconectat. Apăsați din nou pedala.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Timpul de învățare a expirat; asocierea nu a fost modificată. Încercați din nou.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Compresie standard</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Compresie redusă</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Compresie ridicată</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setări</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Imagini</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Pedală</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Despre</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Permisiuni sistem</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Diagnosticare</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Compresie imagine</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Scanare carte</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (imagine)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (imagine)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Păstrează originalele</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Păstrează fotografiile originale pentru reprocesare ulterioară; folosește spațiu suplimentar pe disc.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Salvează fotografiile originale, înainte de decupare și aplatizare, pentru ca paginile să poată fi ajustate din nou; folosește spațiu suplimentar pe disc. Se aplică scanărilor ulterioare. Când este dezactivată, originalele paginilor salvate cu succes se șterg la următoarea scanare sau la ieșire; cele ale scanărilor eșuate, anulate sau exportate incomplet se păstrează. Paginile ale căror originale au fost șterse nu mai pot fi ajustate.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Valori implicite</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>Camera care aștepta permisiunea a fost deconectată</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Camera este restricționată de sistem sau de organizația dvs.</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Accesul la cameră nu este permis. Permiteți-l în „Permisiuni sistem” din setări</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Se procesează...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Suită pentru camere de documente</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Se pornește…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Imagini: %1</translation>
    </message>
</context>
<context>
    <name>SystemPermissionPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Cameră</translation>
    </message>
    <message>
        <source>用于实时预览、拍照和录像</source>
        <translation>Pentru previzualizarea live, fotografii și înregistrări video</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Microfon</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Folosit doar la înregistrarea sunetului</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Monitorizare intrări (pedală)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Pentru învățarea pedalei și scanarea cu ea. Permiteți accesul în Configurări sistem macOS; redeschideți aplicația când sistemul cere acest lucru.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Permis</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Nesolicitat încă</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Nepermis</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Restricționat de sistem sau de organizația dvs.</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Gestionat de sistem</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Necunoscut</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Se solicită permisiunea…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Solicită acces</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Deschide setările sistemului</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>Acțiunea de permisiune nu a putut fi executată. Încercați din nou mai târziu</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Închide</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Actualizare software</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Se caută actualizări...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Mai târziu</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Actualizează</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Versiunea curentă: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Anulează</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Versiune nouă disponibilă: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>Noua versiune poate fi instalată</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Se descarcă...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Se descarcă... (%1 MB)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Se descarcă... %1%</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Se aplică actualizarea...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Se pregătește actualizarea...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Se actualizează...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>Actualizarea este gata. Reporniți aplicația</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Actualizare anulată</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Umple toată pagina</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>Sus stânga</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>Sus centru</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>Sus dreapta</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Mijloc stânga</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Centru</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Mijloc dreapta</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>Jos stânga</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>Jos centru</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>Jos dreapta</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Fără filigran</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Adaugă filigran</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Conținut</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Alegeți un filigran imagine</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Imagine</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Mărime font</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Culoare</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparență</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Poziție</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Opac</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Semitransparent</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Orizontal</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>Înclinat</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Fișiere imagine (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>WhiteboardModule</name>
    <message>
        <source>展台</source>
        <translation>Tablă albă</translation>
    </message>
    <message>
        <source>实时展示画面，支持批注和录制</source>
        <translation>Prezentare live, cu adnotări și înregistrare</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Efect de ieșire</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Format de ieșire</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Mod de denumire</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Prefix de nume</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Introduceți prefixul</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Capturează</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Imagine originală</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Tonuri de gri</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Alb-negru</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Alb-negru, cu ștampile</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Număr de ordine</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Dată și oră</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Fără sufix</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Oprește înregistrarea</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Pornește înregistrarea</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Camera nu este inițializată</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Vizualizarea nu este inițializată</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Nu se poate obține cadrul curent</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Nu se poate compune captura de ecran</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Salvarea imaginii a eșuat</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Camere Wi-Fi</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Căutare camere (mod router)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Caută</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Adaugă selectate</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Adăugare după adresă</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Adaugă</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Recente (clic pentru completare, clic dreapta pentru ștergere)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>Setări stație (STA)</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Afișează parola</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Opțional; lăsați gol pentru automat</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Parolă:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>IP static:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>Activează STA</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Conectați camera la rețeaua Wi-Fi a routerului de mai sus (mod STA)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>Restabilește modul AP</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>Șterge setările STA ale camerei și restabilește propriul ei hotspot (mod AP)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Setări salvate (clic pentru completare, clic dreapta pentru eliminare)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Oprește căutarea</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Se caută camere în rețeaua locală</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Nu s-a găsit nicio cameră. Verificați dacă este pornită sau conectată la router.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Camere adăugate: %1; nu s-au putut conecta: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Camera Wi-Fi %1 a fost adăugată</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>Camere Wi-Fi adăugate: %1</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>Nu se poate conecta la camerele selectate. Verificați rețeaua</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>Nu se poate conecta la camera de la %1. Verificați adresa IP și rețeaua</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Șterge</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>IP static: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Elimină</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Adăugați sau alegeți mai întâi o cameră Wi-Fi</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Introduceți SSID-ul</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>Activarea modului STA a eșuat</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>Modul STA a fost activat</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>Modul AP a fost restabilit</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>Restabilirea modului AP a eșuat</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Ascunde parola</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Camerele Wi-Fi necesită biblioteca producătorului libml_camera.so; Wi-Fi indisponibil</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Captură manuală</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Captură automată</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Captură temporizată</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Fără decupare</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Decupare automată</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Decupare automată multiplă</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizat</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Dreptunghi personalizat</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Imagine originală</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Tonuri de gri</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Alb-negru</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Alb-negru, cu ștampile</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Număr de ordine</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Dată și oră</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Fără sufix</translation>
    </message>
</context>
</TS>
