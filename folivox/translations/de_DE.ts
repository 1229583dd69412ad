<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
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
        <translation>Barcodes lesen: einzelne oder mehrere Codes, viele Ausgabeformate</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Manuelle Aufnahme</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Automatische Aufnahme</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Intervallaufnahme</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Einzelner Code</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Mehrere Codes</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Webadresse öffnen</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Kein Zuschnitt</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Automatisch (mehrere Bilder)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Manuell (Rechteck)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Schwarzweiß, Stempel erhalten</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (Bild)</translation>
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
        <translation>Laufende Nummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Kein Suffix</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Barcode-Inhalt</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Aufnahmemodus</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Aufnahmeintervall</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Lesemodus</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Zuschnitt</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Ausgabeeffekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Benennung</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namenspräfix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Präfix eingeben</translation>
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
        <translation>Die Barcodeerkennung ist nicht verfügbar</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Das Kamerabild kann nicht abgerufen werden</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Kein Barcode gefunden</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Die Barcodeliste kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Kein Barcode und keine Webadresse gefunden</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Seitenbereich anpassen</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Ziehen Sie die Punkte, um Ecken und Buchrücken anzupassen, und die Quadrate für die Seitenkanten; ein Doppelklick auf ein Quadrat begradigt dessen Kante. Mausrad zum Zoomen, mittlere Maustaste oder Leertaste und Ziehen zum Verschieben; Strg+Z Rückgängig, Strg+Y Wiederholen, Strg+0 An Fenster anpassen, Strg+R Bereich zurücksetzen.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>Die automatische Erkennung ist fehlgeschlagen; dies ist ein manueller Referenzrahmen. Bitte richten Sie ihn an den tatsächlichen Papierkanten aus.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>Ein Teil der Seiten liegt außerhalb des Fotos; nur der sichtbare Bereich kann bestätigt werden.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Seitenkanten</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Bildbereiche</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Ausgewählten Bildbereich löschen</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Erkennung wiederherstellen</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Ziehen Sie die Quadrate, um die Seitenkanten anzupassen; ein Doppelklick auf ein Quadrat begradigt dessen Kante</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Bildbereiche: Ziehen auf einer freien Fläche fügt einen Rahmen hinzu, Ziehen in einem Rahmen verschiebt ihn, Ziehen an seinen Ecken ändert seine Form, Entf löscht ihn; Strg+Z Rückgängig, Strg+Y Wiederholen.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Abbrechen, Original behalten</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Kanten übernehmen</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Aktuelle Seitenkanten bestätigen und verarbeiten</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Kanten vom Benutzer bestätigt; bitte prüfen Sie, ob Seitenkanten und Text vollständig sind.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Die Ecken müssen im Foto liegen und dürfen sich nicht kreuzen oder überlappen.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>Die physischen Seitenkanten sind ungültig oder unterbrochen; bitte passen Sie Ecken, Bögen und Buchrücken an.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Bitte halten Sie die Kontrollpunkte des Buchrückens innerhalb des Fotos.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>Der Buchrücken muss durchgehend zwischen linker und rechter Seite verlaufen, ohne zurückzuknicken oder sich zu kreuzen.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>Eine Kurve verlässt das Foto oder kreuzt eine andere; bitte passen Sie die Bögen der Seitenkanten und den Buchrücken an.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Buch</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Bücher scannen, mit Seitentrennung</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Textzeilen werden verfeinert, bitte warten…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Buchrücken und Seitenkanten werden korrigiert…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Geglättetes Bild wird erstellt…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Schwarzweißbild wird erstellt…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Seitenwölbung wird geglättet…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Textzeilen werden korrigiert…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Finger auf der Seite werden gesucht und entfernt…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Seitenbereich wird analysiert…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>Passen Sie bei Seiten mit Bildern bitte den Doppelseitenbereich an. Das Originalfoto wurde beibehalten.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>Die Buchscan-Modelle sind nicht verfügbar. Das Originalfoto wurde beibehalten.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>Das Seitenbild kann nicht gelesen werden. Das Originalfoto wurde beibehalten.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Die Seitenverarbeitung war nicht erfolgreich. Das Originalfoto wurde beibehalten. Bitte prüfen Sie den Seitenbereich oder das Layout.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Seiten werden erkannt und geglättet…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Die Seitenverarbeitung wurde abgebrochen. Das Originalfoto wurde beibehalten.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Zeitüberschreitung bei der Seitenverarbeitung. Das Originalfoto wurde beibehalten.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Seiten geglättet</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Seiten geglättet. Bitte prüfen Sie die Bildbereiche und den Text um sie herum.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>Die Geometrie wurde korrigiert, die Wölbung konnte jedoch nicht geglättet werden. Bitte prüfen Sie das Ergebnis.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>Die sichtbaren Seiten wurden geglättet. Ein Teil des Papiers liegt außerhalb des Fotos; bitte prüfen Sie, ob Seitenkanten und Inhalt vollständig sind.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Geglättet. Bitte prüfen Sie den Inhalt nahe den Seitenkanten und dem Buchrücken.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>Die Seitenverarbeitung dauerte zu lange und wurde beendet; das Originalfoto wurde beibehalten. Sie können den Seitenbereich anpassen und es erneut versuchen.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>Die Seitenkante schneidet möglicherweise Text ab; das Originalfoto wurde beibehalten. Bitte verschieben Sie die Seitenkante nach außen und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>Die Seite liegt nahe am Fotorand, daher lässt sich nicht bestätigen, dass kein Text abgeschnitten wurde; das Originalfoto wurde beibehalten. Bitte bringen Sie das ganze Buch ins Bild oder passen Sie den Seitenbereich an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>Die Seitenverarbeitung wurde nicht abgeschlossen; das Originalfoto wurde beibehalten. Sie können den Bereich prüfen, von Hand anpassen und es erneut versuchen.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>Das Bild ist leer</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Die Seitenverarbeitung ist fehlgeschlagen; das Originalfoto wurde beibehalten.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>Im Foto wurde kein aufgeschlagenes Buch gefunden. Das Originalfoto wurde beibehalten. Legen Sie das aufgeschlagene Buch vollständig ins Bild und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Einzelseite scannen</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Mehrere Seiten scannen</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Einzelseite</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Doppelseite, links zuerst</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Doppelseite, rechts zuerst</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Doppelseite, ein Bild</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Hauptseite automatisch</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Linke Seite</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Rechte Seite</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Fein</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (Bild)</translation>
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
        <translation>Scannen</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Verarbeitung…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Buchfoto öffnen</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Bilder (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Aufnahmemodus</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Aufnahmeintervall</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Scanmodus</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Seitenmodus</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>„Einzelseite“ gibt nur die gewählte Seite der Doppelseite aus; „Doppelseite, links zuerst“ gibt erst die linke, dann die rechte Seite aus; „rechts zuerst“ erst die rechte, dann die linke; „Doppelseite, ein Bild“ gibt ein einziges Bild im Querformat aus.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Seitenauswahl</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>„Hauptseite automatisch“ bevorzugt die vollständige Seite, die den größten Teil des Bildes einnimmt; sind beide ähnlich, wird zuerst die linke Seite genommen und die Seite nach einem Scan beibehalten. Wählen Sie die Option erneut, um neu zu entscheiden.</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Linke/rechte Seite wechseln</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Ausgabeeffekt</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Schwarzweiß-Qualität</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Abbildungen in Graustufen</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>Wenn aktiviert, wird Text schwarzweiß, während Fotos und Abbildungen ihre Tonwerte behalten. Wenn deaktiviert, werden auch Fotos und Abbildungen rein schwarzweiß.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Finger auf Seiten entfernen</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Nur Finger auf den leeren Seitenrändern werden entfernt; Finger über Text, Bildern oder Stempeln bleiben unverändert.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>Wählen Sie für feinen Schwarzweißtext PNG oder PDF, die verlustfrei speichern. JPG verwischt die Textkanten.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Erkennungssprache</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Benennung</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namenspräfix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Präfix eingeben</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Seitenbereich anpassen</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Nimmt das aktuelle Bild auf; ziehen Sie dann Seitenkanten und Buchrücken und starten Sie die Verarbeitung</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Buchfoto öffnen…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Text und Hintergrund werden schwarzweiß; erkannte rote und blaue Stempel behalten ihre Farbe.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Erhält feinere Strichkanten; größere Bilder.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Kleinere Bilder, gut zum Ansehen und Teilen.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Aktuelle Seite: Warten auf die Seitenerkennung</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Aktuelle Seite: gewählte Seite nicht gefunden</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Aktuelle Seite: einzige Seite</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>rechte Seite</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>linke Seite</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (manuell)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (beibehalten)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (automatisch)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Aktuelle Seite: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera nicht initialisiert</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Das Bild kann nicht abgerufen werden</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Das Originalfoto kann nicht gespeichert werden. Bitte prüfen Sie den Speicherordner oder den freien Speicherplatz.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Die Seitenverarbeitung ist fehlgeschlagen; es wurde kein Scan erstellt. %1
Das Originalfoto liegt unter: %2; klicken Sie auf „Seitenbereich anpassen“, um es von Hand zu verarbeiten.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Seitenverarbeitung nicht abgeschlossen: %1
Originalfoto: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>%1 Seite(n) konnten nicht in den Speicherordner geschrieben werden und sind nicht aufgeführt: %2
Prüfen Sie den freien Speicherplatz und die Schreibrechte; das Original liegt unter: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Seitenverarbeitung beendet: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Die Seitenverarbeitung wurde abgebrochen. Das Originalfoto wurde beibehalten.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>Die Seiten konnten nicht in den Speicherordner geschrieben werden.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Beim Verarbeiten oder Speichern des Bildes ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>%1 zwischengespeicherte Seite(n) können nicht gelesen werden und wurden nicht exportiert.</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Das Buchfoto kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Speichern fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>Die gewählte Seite wurde nicht gefunden. Bitte passen Sie die Position an oder wählen Sie erneut „Hauptseite automatisch“.</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>Die gespeicherten Seitenkanten und Verarbeitungsoptionen wurden geladen; passen Sie sie an und verarbeiten Sie erneut.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>Die gewählte Seite wurde nicht gefunden; das Originalfoto wurde beibehalten. Bitte bringen Sie die gewählte Seite ins Bild oder wählen Sie erneut „Hauptseite automatisch“.</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>Nicht genug Arbeitsspeicher, um die beiden Seiten zusammenzufügen; das Originalfoto wurde beibehalten. Bitte schließen Sie andere Programme und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>Die Seitenerkennung ist nicht verfügbar; der Seitenbereich kann nicht angepasst werden.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Seitenbereich wird erkannt…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Abgebrochen; das Originalfoto ist unverändert</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>Der letzte Scan wurde nicht abgeschlossen. Sein Foto liegt unter: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Scan angehalten. Das Originalfoto wurde beibehalten: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Links drehen</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Rechts drehen</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Diese zwischengespeicherte Seite ist beschädigt und kann nicht gelesen werden; sie wird nicht exportiert.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Nicht lesbar</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>Das aufgenommene Bild konnte nicht in den Cache-Ordner %1 geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Dieses zwischengespeicherte Bild löschen?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Weißabgleich-Modus</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Automatischer Weißabgleich</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Manueller Weißabgleich</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>LED-Helligkeit</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Belichtungsmodus</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Belichtungszeit</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Fokusmodus</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Autofokus (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Manueller Fokus (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Fokusabstand</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Gegenlichtkompensation</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Netzfrequenz</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Aus</translation>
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
        <translation>Blende</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Schwenken</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Neigen</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Kamerasteuerung</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Kameraeigenschaften</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>Die Kamera wurde getrennt; ihre Eigenschaften können nicht mehr geändert werden</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Diese Kamera kann den Fokusabstand nicht einstellen</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Akku</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>Die Kamera hat diese Einstellung abgelehnt; ihr aktueller Wert wird wieder angezeigt</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Zurücksetzen fehlgeschlagen. Bitte versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Einige Kameraeigenschaften konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Die Kameraeigenschaften können nicht gelesen werden</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Verstanden</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Der Kamerazugriff ist nicht erlaubt. Erlauben Sie ihn in den Einstellungen unter „Systemberechtigungen“</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>Das Eingabebild ist leer</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Verarbeitung...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Zuschneiden...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Die Zuschnittkanten können nicht sicher korrigiert werden. Passen Sie den Zuschnittbereich an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Effekt wird angewendet...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>„Schwarzweiß, Stempel erhalten“ benötigt die Modelldatei zur Stempelerkennung seal_detector.onnx, die nicht gefunden wurde; das Bild wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>„Graustufen“ benötigt die Modelldatei zum Bildschutz seal_detector.onnx, die nicht gefunden wurde; das Bild wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Der Bildeffekt ist fehlgeschlagen. Prüfen Sie die Modelldateien und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Sprachen wählen</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>Sprachen gewählt: %1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Eingabeüberwachung</translation>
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
        <translation>Berechtigung wird angefordert…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Erlaubt</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Noch nicht angefordert</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Nicht erlaubt</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Durch System oder Organisation eingeschränkt</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Vom System verwaltet</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Unterstützt</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Erkannt, noch nicht unterstützt</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Erkannt, VID/PID nicht lesbar</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Anderes Videogerät</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (bestätigt)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Anwendung: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>Betriebssystem: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Kernel: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Architektur: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>Berechtigung für %1: %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Geräte werden noch ermittelt</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Diagnose nicht verfügbar</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Gerätediagnose nicht verfügbar, Fehlercode: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Keine verbundenen Geräte gefunden</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>%1 insgesamt</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>%1 von %2 angezeigt</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Unbenanntes Gerät</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>Geräte-ID gekürzt</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Vom SDK unterstützt (Öffnen kann dennoch fehlschlagen)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Gerätediagnose</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Prüft dieses System und die angeschlossenen Videogeräte. Wird automatisch aktualisiert, wenn ein Gerät angeschlossen oder entfernt wird.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Systemübersicht</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>An diesen Computer angeschlossene Geräte</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Geräteinformationen kopieren</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Diagnose exportieren</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Geräteinformationen kopiert</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>ZIP-Dateien (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Diagnose wird exportiert…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Exportiert nach:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Der temporäre Ordner für die Diagnose kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Die Diagnosezusammenfassung kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Die Protokolle können nicht kopiert werden</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Die Absturzdateien können nicht kopiert werden</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Das Diagnosearchiv kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Die Zieldatei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Das Diagnosearchiv kann nicht gespeichert werden</translation>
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
        <translation>Dokumente scannen, mit automatischem Zuschnitt, mehreren Seiten und Ausweisen</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Einzelseite scannen</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Mehrere Seiten scannen</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Ausweis scannen</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Beidseitig, nebeneinander</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Beidseitig, untereinander</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (Bild)</translation>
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
        <translation>Aufnahmemodus</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Aufnahmeintervall</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Scanmodus</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Zuschnitt</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Ausgabeeffekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Erkennungssprache</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Benennung</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namenspräfix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Präfix eingeben</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Das Bild konnte nicht gespeichert werden</translation>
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
        <translation>Manueller Fokus</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Nah</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Fern</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Überspringen</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Ungültiger Dateiname: Er darf nicht leer sein und weder &quot;/&quot;, &quot;\&quot; noch &quot;..&quot; enthalten</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Wasserzeichen wird hinzugefügt...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Bildkonvertierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Wasserzeichen hinzugefügt</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Der Bildeffekt ist fehlgeschlagen. Prüfen Sie die Modelldateien und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Umwandlung in Graustufen...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>In Graustufen umgewandelt</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Bild wird gedreht...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Gedreht</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Bild wird zugeschnitten...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Die Zuschnittkanten können nicht sicher korrigiert werden. Passen Sie den Zuschnittbereich an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Zugeschnitten</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Dokumentkanten werden erkannt...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Erkennung abgeschlossen</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Ungültiges Bild oder ungültiger Pfad</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Bild wird gespeichert...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Speichern fehlgeschlagen, Fehlercode: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Automatischer Zuschnitt...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Zuschneiden...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>Das Eingabebild ist leer</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Drehen...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Effekt wird angewendet...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Fotos aufnehmen und als JPG-, PNG- oder BMP-Bilder speichern</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Dokumente scannen und als Bilder oder PDF-Dokumente speichern</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Barcodes lesen; Bilder speichern oder die Codes wie eingestellt exportieren</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Live-Ansicht mit Whiteboard-Anmerkungen; kommentierte Bilder speichern</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Bücher scannen und Bilder oder Dokumente wie eingestellt speichern</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Einführung: zeigt diese Tipps erneut an</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Ändert die Sprache der Oberfläche</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Einstellungen sowie Export von Einstellungen und Protokollen</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Kamera, Auflösung und Bildeinstellungen wählen</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Vorschau drehen, vergrößern und verkleinern</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Aufnahmemodus, Zuschnitt, Ausgabeformat und mehr wählen</translation>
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
        <translation>Barcode</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Buchscan</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Einführung</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Buch</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>WLAN-Kameras</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Links drehen</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Rechts drehen</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Einfrieren</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Stiftgröße</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Bleistift</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Radiergummi</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Protokolle und Diagnose</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Dieses Bild löschen?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Die Datei kann nicht gelöscht werden: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Das ausgewählte Bild löschen?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Die %1 ausgewählten Bilder löschen?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Dateien, die nicht gelöscht werden konnten: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Die ausgewählten zwischengespeicherten Bilder löschen?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Speicherordner wählen</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Einstellungen für %1
(in Arbeit...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Keine Online-Hilfeseite festgelegt. Klicken Sie auf „Einführung“, um die Grundlagen kennenzulernen.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Die Hilfeseite kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Warten auf die Kameraberechtigung…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Die Kamera ist durch das System oder Ihre Organisation eingeschränkt</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Der Kamerazugriff ist nicht erlaubt. Erlauben Sie ihn in den Einstellungen unter „Systemberechtigungen“</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Kameras werden gesucht...
Wenn lange nichts passiert, versuchen Sie einen anderen USB-Anschluss oder starten Sie die Kamera neu</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Keine Kamera gefunden
Schließen Sie eine Dokumentenkamera an oder prüfen Sie das USB-Kabel</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>Die Kamera wurde getrennt
Bitte schließen Sie sie erneut an</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>Die Bilddaten sind ungültig</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Die temporäre Datei kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Die Datei existiert nicht mehr und kann nicht umbenannt werden</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Eine Datei mit diesem Namen existiert bereits</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Umbenennen fehlgeschlagen</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Update fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>Sie verwenden die neueste Version</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Update wird vorbereitet...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>WLAN-Kamera verbunden: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Kamera verbunden: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>WLAN-Kamera getrennt: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Kamera getrennt: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Benötigt die Modelldatei seal_detector.onnx (Bild- und Stempelerkennung); ohne sie schlägt eine Aufnahme mit Angabe des Grundes fehl, und es wird kein Bild gespeichert.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>Das Bild konnte nicht gespeichert werden; es wird aufbewahrt und bei der nächsten Aufnahme gespeichert.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>Das Bild konnte weder gespeichert noch aufbewahrt werden.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Es wurde kein Text erkannt</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Die Ausgabedatei ist leer</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>Der erkannte Text passt nicht zur gewählten OCR-Sprache</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Die erstellte Word- oder Excel-Datei ist ungültig</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Die Ausgabedatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Die exportierte Datei hat die Prüfung nicht bestanden</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Das Dateinamenpräfix darf kein Pfadtrennzeichen und kein „..“ enthalten: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>Das Bild ist leer und kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Kein Speicherordner festgelegt</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Der Ordner kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Speichern fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Speichern fehlgeschlagen: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Keine Bilder zum Speichern vorhanden</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>Das PDF kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Keine Bilder zum Exportieren vorhanden</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Wählen Sie zuerst eine OCR-Sprache</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Excel-Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>OCR-Export fehlgeschlagen. Prüfen Sie die Berechtigungen des Speicherordners, den freien Speicherplatz und ob OCR verfügbar ist</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>Der OCR-Export ist ungültig: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>OCR fehlgeschlagen: %1. Es wurde keine Datei gespeichert</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>Die fertige OCR-Word-Datei ist ungültig: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>OCR nach Word fehlgeschlagen: %1. Es wurde keine Datei gespeichert</translation>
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
        <translation>Schnelle Fotos, mit Countdown und Serienaufnahme</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Aufnehmen</translation>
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
        <translation>Aufnahmemodus</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Aufnahmeintervall</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Zuschnitt</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Ausgabeeffekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Benennung</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namenspräfix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Präfix eingeben</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Speicherordner wählen</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera nicht initialisiert</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Das Bild kann nicht abgerufen werden</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Das Bild konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Es wurde kein gültiges Bild erzeugt</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Bildbereiche müssen im Foto liegen, ihre Ecken dürfen sich nicht kreuzen, und es sind höchstens 64 Bereiche möglich.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Vorbereitung des Updates fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Aufzeichnung läuft bereits</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Ungültige Videoauflösung: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Der Recorder kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Die Aufzeichnung kann nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Speichern fehlgeschlagen. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Treten Sie nur ein Pedal und drücken Sie gleichzeitig keine andere Taste.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Treten</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Loslassen</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Treten, loslassen, bestätigen</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>Fußpedale können auf dieser Plattform noch nicht gekoppelt werden</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>Die Eingabeüberwachung ist nicht verfügbar. Starten Sie die Anwendung neu und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Nicht gekoppelt</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Nicht verbunden. Schließen Sie das Pedal an; nach einem Wechsel des Anschlusses müssen Sie es eventuell neu anlernen</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>Das Pedal lässt sich nicht eindeutig von einem anderen Gerät unterscheiden. Lernen Sie es neu an</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Erlauben Sie die Eingabeüberwachung, kehren Sie dann zurück und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Lassen Sie zuerst das Pedal los und treten Sie es dann zum Scannen</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Fußpedal</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>Sobald ein Pedal gekoppelt ist, löst jeder Tritt einen Scan aus.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Pedalkopplung</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Fußpedal aktivieren</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>Nach dem Anlernen löst jeder Tritt einen Scan im aktuellen Modul aus. Das funktioniert nur, wenn das Hauptfenster im Vordergrund ist und gerade kein Bild verarbeitet wird.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Gekoppeltes Gerät</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Auslösetaste</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Neu anlernen</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Pedal anlernen</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Entkoppeln</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Fußpedal anlernen</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Treten Sie das Pedal einmal und lassen Sie es los. Während des Anlernens wird nicht gescannt.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>Warten auf Tritt</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Erkannt</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Gerät: %1
Taste: %2
Prüfen Sie, ob dies Ihr Pedal ist.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Das Gerät wurde getrennt. Treten Sie das Pedal erneut.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Zeitüberschreitung beim Anlernen; die Kopplung wurde nicht geändert. Bitte versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Standardkomprimierung</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Geringe Komprimierung</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Hohe Komprimierung</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Fußpedal</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Systemberechtigungen</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Gerätediagnose</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Bildkomprimierung</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Buchscan</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (Bild)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (Bild)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Buchscan-Originale behalten</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Behält die Originalfotos für eine spätere Neuverarbeitung; benötigt zusätzlichen Speicherplatz.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Speichert die Originalfotos vor Zuschnitt und Glättung, damit Seiten erneut angepasst werden können; benötigt zusätzlichen Speicherplatz. Gilt für spätere Scans. Ist die Option aus, werden die Originale erfolgreich gespeicherter Seiten beim nächsten Scan oder beim Beenden entfernt; die von fehlgeschlagenen, abgebrochenen oder unvollständig exportierten Scans bleiben erhalten. Seiten, deren Originale entfernt wurden, können nicht erneut angepasst werden.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>Die Kamera, die auf die Berechtigung wartete, wurde getrennt</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Die Kamera ist durch das System oder Ihre Organisation eingeschränkt</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Der Kamerazugriff ist nicht erlaubt. Erlauben Sie ihn in den Einstellungen unter „Systemberechtigungen“</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Verarbeitung...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Dokumentenkamera-Suite</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Wird gestartet…</translation>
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
        <translation>Für die Live-Vorschau, Fotos und Videoaufzeichnungen</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Wird nur bei der Tonaufnahme verwendet</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Eingabeüberwachung (Fußpedal)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Zum Anlernen des Fußpedals und zum Scannen damit. Erlauben Sie sie in den macOS-Systemeinstellungen; öffnen Sie die Anwendung erneut, wenn das System dazu auffordert.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Erlaubt</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Noch nicht angefordert</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Nicht erlaubt</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Durch System oder Organisation eingeschränkt</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Vom System verwaltet</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Berechtigung wird angefordert…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Zugriff anfordern</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Systemeinstellungen öffnen</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>Die Berechtigungsaktion konnte nicht ausgeführt werden. Bitte versuchen Sie es später erneut</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Softwareupdate</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Aktuelle Version: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Neue Version verfügbar: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>Die neue Version kann installiert werden</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Wird heruntergeladen...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Wird heruntergeladen... (%1 MB)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Wird heruntergeladen... %1%</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Update wird installiert...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Update wird vorbereitet...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>Das Update ist bereit. Starten Sie die Anwendung neu</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Update abgebrochen</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Ganze Seite füllen</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>Oben mittig</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Mitte links</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Mitte rechts</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>Unten mittig</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Kein Wasserzeichen</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Wasserzeichen hinzufügen</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Bildwasserzeichen wählen</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Deckend</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Halbtransparent</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>Schräg</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Bilddateien (*.png *.jpg *.jpeg *.bmp)</translation>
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
        <translation>Live-Präsentation, mit Anmerkungen und Aufzeichnung</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Ausgabeeffekt</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Benennung</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Namenspräfix</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Präfix eingeben</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Schwarzweiß, Stempel erhalten</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Laufende Nummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Kein Suffix</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Aufzeichnung starten</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Kamera nicht initialisiert</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Ansicht nicht initialisiert</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Das aktuelle Bild kann nicht abgerufen werden</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Der Screenshot kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Das Bild konnte nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>WLAN-Kameras</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Kameras suchen (Routermodus)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Auswahl hinzufügen</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Per Adresse hinzufügen</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Anlegen</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Zuletzt verwendet (Klick zum Einfügen, Rechtsklick zum Löschen)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>STA-Konfiguration</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Optional, leer lassen für automatisch</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>Statische IP:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>STA aktivieren</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Kamera mit dem oben angegebenen Router-WLAN verbinden (STA-Modus)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>AP-Modus wiederherstellen</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>STA-Einstellungen der Kamera löschen und ihren eigenen Hotspot wiederherstellen (AP-Modus)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Gespeicherte Einstellungen (Klick zum Einfügen, Rechtsklick zum Entfernen)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Suche beenden</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Lokales Netzwerk wird nach Kameras durchsucht</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Keine Kamera gefunden. Prüfen Sie, ob sie eingeschaltet oder mit dem Router verbunden ist.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Hinzugefügte Kameras: %1; nicht verbunden: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>WLAN-Kamera %1 hinzugefügt</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>WLAN-Kameras hinzugefügt: %1</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>Keine Verbindung zu den ausgewählten Kameras möglich. Prüfen Sie das Netzwerk</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>Keine Verbindung zur Kamera unter %1 möglich. Prüfen Sie die IP-Adresse und das Netzwerk</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>Statische IP: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Fügen Sie zuerst eine WLAN-Kamera hinzu oder wählen Sie eine aus</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Geben Sie die SSID ein</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>STA-Modus konnte nicht aktiviert werden</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>STA-Modus aktiviert</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>AP-Modus wiederhergestellt</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>AP-Modus konnte nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Passwort verbergen</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>WLAN-Kameras benötigen die Kamerabibliothek des Herstellers, libml_camera.so; WLAN ist nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Manuelle Aufnahme</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Automatische Aufnahme</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Intervallaufnahme</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Kein Zuschnitt</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Automatisch (mehrere Bilder)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Manuell (Rechteck)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Schwarzweiß, Stempel erhalten</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Laufende Nummer</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Kein Suffix</translation>
    </message>
</context>
</TS>
