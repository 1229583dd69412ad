<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AppMessageBox</name>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>BarcodeModule</name>
    <message>
        <source>条码</source>
        <translation>Штрихкод</translation>
    </message>
    <message>
        <source>条码扫描，支持单码/多码识别、多种输出格式</source>
        <translation>Сканирование штрихкодов: один или несколько кодов, разные форматы вывода</translation>
    </message>
</context>
<context>
    <name>BarcodeSettingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Ручная съёмка</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Автосъёмка</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Съёмка по таймеру</translation>
    </message>
    <message>
        <source>单码扫描</source>
        <translation>Один код</translation>
    </message>
    <message>
        <source>多码扫描</source>
        <translation>Несколько кодов</translation>
    </message>
    <message>
        <source>网址访问</source>
        <translation>Открыть ссылку</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Без обрезки</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Автообрезка</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Автообрезка (несколько)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Вручную (прямоугольник)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Оригинал</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Оттенки серого</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Чёрно-белое</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Чёрно-белое с печатями</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (изображение)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Text+JPG</source>
        <translation>Текст + JPG</translation>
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
        <translation>Порядковый номер</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Без суффикса</translation>
    </message>
    <message>
        <source>条码内容</source>
        <translation>Содержимое штрихкода</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Режим съёмки</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Интервал съёмки</translation>
    </message>
    <message>
        <source>扫码模式</source>
        <translation>Режим считывания кодов</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Режим обрезки</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Цветовой режим</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Формат файла</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Именование файлов</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Префикс имени</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Введите префикс</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Сканировать</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Начать</translation>
    </message>
</context>
<context>
    <name>BarcodeViewModel</name>
    <message>
        <source>条码识别功能不可用</source>
        <translation>Распознавание штрихкодов недоступно</translation>
    </message>
    <message>
        <source>无法获取摄像头画面</source>
        <translation>Не удалось получить изображение с камеры</translation>
    </message>
    <message>
        <source>未识别到条码</source>
        <translation>Штрихкод не найден</translation>
    </message>
    <message>
        <source>无法写入条码列表: %1</source>
        <translation>Не удалось записать список штрихкодов: %1</translation>
    </message>
    <message>
        <source>未识别到条码或网址</source>
        <translation>Штрихкод или ссылка не найдены</translation>
    </message>
</context>
<context>
    <name>BookGeometryDialog</name>
    <message>
        <source>书页范围调整</source>
        <translation>Настройка границ страниц</translation>
    </message>
    <message>
        <source>拖动圆点调整四角和书脊，拖动方点调整页边，双击方点拉直该边。滚轮缩放，中键或空格加拖动平移；Ctrl+Z 撤销，Ctrl+Y 重做，Ctrl+0 适合窗口，Ctrl+R 重置范围。</source>
        <translation>Перетаскивайте круглые маркеры, чтобы настроить углы и корешок, и квадратные, чтобы настроить края страниц; двойной щелчок по квадратному маркеру выпрямляет край. Колесо мыши — масштаб, перетаскивание средней кнопкой или с пробелом — сдвиг; Ctrl+Z — отменить, Ctrl+Y — повторить, Ctrl+0 — по размеру окна, Ctrl+R — сбросить границы.</translation>
    </message>
    <message>
        <source>自动检测未通过，当前为手动参考框，请对齐实际纸张边缘。</source>
        <translation>Автоопределение не удалось; показана ручная опорная рамка, совместите её с настоящими краями листа.</translation>
    </message>
    <message>
        <source>部分书页在照片外，只能确认当前可见范围。</source>
        <translation>Часть страниц находится за пределами снимка; подтвердить можно только видимую область.</translation>
    </message>
    <message>
        <source>书页边界</source>
        <translation>Границы страниц</translation>
    </message>
    <message>
        <source>图片区域</source>
        <translation>Области рисунков</translation>
    </message>
    <message>
        <source>删除所选图片区域</source>
        <translation>Удалить выбранную область рисунка</translation>
    </message>
    <message>
        <source>恢复自动识别</source>
        <translation>Вернуть автоопределение</translation>
    </message>
    <message>
        <source>拖动方点调整页边，双击方点拉直该边</source>
        <translation>Перетаскивайте квадратные маркеры, чтобы настроить края страниц; двойной щелчок по маркеру выпрямляет край</translation>
    </message>
    <message>
        <source>图片区域：在空白位置拖动新增框，拖动框内移动、四角缩放，Delete 删除；Ctrl+Z 撤销，Ctrl+Y 重做。</source>
        <translation>Области рисунков: перетаскивание по пустому месту добавляет рамку, перетаскивание внутри рамки перемещает её, за углы — меняет размер, Delete удаляет; Ctrl+Z — отменить, Ctrl+Y — повторить.</translation>
    </message>
    <message>
        <source>取消，保留原图</source>
        <translation>Отмена, оставить оригинал</translation>
    </message>
    <message>
        <source>使用这些边界</source>
        <translation>Применить границы</translation>
    </message>
    <message>
        <source>确认当前书页边界并处理</source>
        <translation>Подтвердить границы страниц и обработать</translation>
    </message>
    <message>
        <source>边界由用户确认，请核对页边和正文是否完整。</source>
        <translation>Границы подтверждены пользователем; проверьте, что края страниц и текст не обрезаны.</translation>
    </message>
    <message>
        <source>四角需要位于照片内，不能交叉或重叠。</source>
        <translation>Углы должны находиться внутри снимка и не должны пересекаться или накладываться.</translation>
    </message>
    <message>
        <source>物理页边无效或不连续，请调整四角、弧线和书脊。</source>
        <translation>Края страниц некорректны или разорваны; настройте углы, дуги и корешок.</translation>
    </message>
    <message>
        <source>请将书脊控制点放在照片内。</source>
        <translation>Контрольные точки корешка должны находиться внутри снимка.</translation>
    </message>
    <message>
        <source>书脊应在左右页之间连续延伸，不能折返或交叉。</source>
        <translation>Корешок должен непрерывно проходить между левой и правой страницами, без возвратов и пересечений.</translation>
    </message>
    <message>
        <source>曲线越出照片或发生交叉，请调整页边弧线和书脊。</source>
        <translation>Кривая выходит за пределы снимка или пересекает другую; настройте дуги краёв страниц и корешок.</translation>
    </message>
</context>
<context>
    <name>BookModule</name>
    <message>
        <source>书籍</source>
        <translation>Книга</translation>
    </message>
    <message>
        <source>书籍扫描，支持分页模式</source>
        <translation>Сканирование книг с разделением разворота на страницы</translation>
    </message>
</context>
<context>
    <name>BookScanService</name>
    <message>
        <source>正在精修文字行，请稍候…</source>
        <translation>Уточнение строк текста, подождите…</translation>
    </message>
    <message>
        <source>正在校正书脊与页边…</source>
        <translation>Коррекция корешка и краёв страниц…</translation>
    </message>
    <message>
        <source>正在生成展平图片…</source>
        <translation>Создание выпрямленного изображения…</translation>
    </message>
    <message>
        <source>正在生成黑白二值化图片…</source>
        <translation>Создание чёрно-белого изображения…</translation>
    </message>
    <message>
        <source>正在进行书页曲面展平…</source>
        <translation>Выпрямление изгиба страниц…</translation>
    </message>
    <message>
        <source>正在校正文字行…</source>
        <translation>Выравнивание строк текста…</translation>
    </message>
    <message>
        <source>正在检查并修复压页手指…</source>
        <translation>Поиск и удаление пальцев на страницах…</translation>
    </message>
    <message>
        <source>正在分析书页范围…</source>
        <translation>Анализ границ страниц…</translation>
    </message>
    <message>
        <source>图文页面请使用双页范围调整，原图已保留。</source>
        <translation>Для страниц с иллюстрациями настройте границы разворота. Исходный снимок сохранён.</translation>
    </message>
    <message>
        <source>书扫模型不可用，原图已保留。</source>
        <translation>Модели сканирования книг недоступны. Исходный снимок сохранён.</translation>
    </message>
    <message>
        <source>无法读取书页图像，原图已保留。</source>
        <translation>Не удалось прочитать изображение страницы. Исходный снимок сохранён.</translation>
    </message>
    <message>
        <source>书页处理未通过，原图已保留。请检查书页范围或版式。</source>
        <translation>Обработка страниц не удалась. Исходный снимок сохранён. Проверьте границы страниц или вёрстку.</translation>
    </message>
    <message>
        <source>正在检测并展平书页…</source>
        <translation>Поиск и выпрямление страниц…</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Обработка страниц отменена. Исходный снимок сохранён.</translation>
    </message>
    <message>
        <source>书页处理超时，原图已保留。</source>
        <translation>Время обработки страниц истекло. Исходный снимок сохранён.</translation>
    </message>
    <message>
        <source>书页展平完成</source>
        <translation>Страницы выпрямлены</translation>
    </message>
    <message>
        <source>书页展平完成，请检查图片区域与周围文字。</source>
        <translation>Страницы выпрямлены. Проверьте области рисунков и текст вокруг них.</translation>
    </message>
    <message>
        <source>已完成几何校正，曲面展平未完成，请检查结果。</source>
        <translation>Геометрия исправлена, но выпрямить изгиб страниц не удалось. Проверьте результат.</translation>
    </message>
    <message>
        <source>已展平照片内可见书页。部分纸张超出画面，请检查页边及内容是否完整。</source>
        <translation>Видимые страницы выпрямлены. Часть листа выходит за пределы снимка; проверьте, что края страниц и содержимое не обрезаны.</translation>
    </message>
    <message>
        <source>展平完成，请检查页边与书脊附近的内容。</source>
        <translation>Выпрямление завершено. Проверьте содержимое у краёв страниц и корешка.</translation>
    </message>
    <message>
        <source>书页处理超过时限，已停止任务并保留原图。可调整书页范围后重试。</source>
        <translation>Обработка страниц заняла слишком много времени и была остановлена; исходный снимок сохранён. Можно настроить границы страниц и повторить попытку.</translation>
    </message>
    <message>
        <source>当前页边可能裁到文字，已保留原图。请向外调整页边后重试。</source>
        <translation>Край страницы может обрезать текст; исходный снимок сохранён. Сдвиньте край страницы наружу и повторите попытку.</translation>
    </message>
    <message>
        <source>书页靠近照片边缘，无法确认正文是否被截断，已保留原图。请将整本书移入画面，或调整当前书页范围后重试。</source>
        <translation>Страница слишком близко к краю снимка, поэтому нельзя убедиться, что текст не обрезан; исходный снимок сохранён. Поместите всю книгу в кадр или настройте границы страниц и повторите попытку.</translation>
    </message>
    <message>
        <source>书页处理未完成，已保留原图。可检查并手动调整范围后重试。</source>
        <translation>Обработка страниц не завершена; исходный снимок сохранён. Можно проверить и вручную настроить границы и повторить попытку.</translation>
    </message>
    <message>
        <source>图像为空</source>
        <translation>Изображение пустое</translation>
    </message>
    <message>
        <source>书页处理失败，已保留原图。</source>
        <translation>Не удалось обработать страницы; исходный снимок сохранён.</translation>
    </message>
    <message>
        <source>照片中未找到打开的书本，原图已保留。请将打开的书本完整放入画面后重试。</source>
        <translation>На снимке не найдена раскрытая книга. Исходный снимок сохранён. Положите раскрытую книгу целиком в кадр и повторите попытку.</translation>
    </message>
</context>
<context>
    <name>BookSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Одна страница</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Несколько страниц</translation>
    </message>
    <message>
        <source>单页</source>
        <translation>Одна страница</translation>
    </message>
    <message>
        <source>双页左翻</source>
        <translation>Разворот, слева направо</translation>
    </message>
    <message>
        <source>双页右翻</source>
        <translation>Разворот, справа налево</translation>
    </message>
    <message>
        <source>双页合并</source>
        <translation>Разворот целиком</translation>
    </message>
    <message>
        <source>自动取主页</source>
        <translation>Автовыбор страницы</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>Левая страница</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>Правая страница</translation>
    </message>
    <message>
        <source>精细</source>
        <translation>Высокое</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Стандартное</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (изображение)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Текст (OCR)</translation>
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
        <translation>Сканировать</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>处理中…</source>
        <translation>Обработка…</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>打开书籍照片</source>
        <translation>Открыть снимок книги</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</source>
        <translation>Изображения (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Режим съёмки</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Интервал съёмки</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Режим сканирования</translation>
    </message>
    <message>
        <source>分页模式</source>
        <translation>Разделение страниц</translation>
    </message>
    <message>
        <source>单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出一张横向拼图。</source>
        <translation>«Одна страница» — сохраняется только выбранная страница разворота; «Разворот, слева направо» — левая, затем правая страница; «Разворот, справа налево» — правая, затем левая; «Разворот целиком» — одно горизонтальное изображение.</translation>
    </message>
    <message>
        <source>单页取页</source>
        <translation>Выбор страницы</translation>
    </message>
    <message>
        <source>自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重新判断。</source>
        <translation>«Автовыбор страницы» предпочитает целую страницу, занимающую бо́льшую часть кадра; если страницы равноценны, сначала берётся левая, а после сканирования выбранная сторона сохраняется. Чтобы выбрать заново, снова укажите «Автовыбор страницы».</translation>
    </message>
    <message>
        <source>切换左/右页</source>
        <translation>Переключить страницу</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Цветовой режим</translation>
    </message>
    <message>
        <source>黑白质量</source>
        <translation>Качество чёрно-белого</translation>
    </message>
    <message>
        <source>插图保留灰阶</source>
        <translation>Полутона в иллюстрациях</translation>
    </message>
    <message>
        <source>勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。</source>
        <translation>Если включено, текст становится чёрно-белым, а фотографии и иллюстрации сохраняют полутона. Если выключено, фотографии и иллюстрации тоже становятся чисто чёрно-белыми.</translation>
    </message>
    <message>
        <source>去除压页手指</source>
        <translation>Убирать пальцы со страниц</translation>
    </message>
    <message>
        <source>仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。</source>
        <translation>Убираются только пальцы на пустых полях страницы; пальцы поверх текста, рисунков или печатей остаются как есть.</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Формат файла</translation>
    </message>
    <message>
        <source>黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。</source>
        <translation>Для мелкого чёрно-белого текста выберите PNG или PDF: они сохраняют без потерь. JPG размывает края букв.</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Язык распознавания</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Именование файлов</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Префикс имени</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Введите префикс</translation>
    </message>
    <message>
        <source>调整当前书页范围</source>
        <translation>Настроить границы страниц</translation>
    </message>
    <message>
        <source>拍下当前画面，拖动页边和书脊后处理</source>
        <translation>Делает снимок текущего кадра; перетащите края страниц и корешок, затем обработайте</translation>
    </message>
    <message>
        <source>打开书籍照片…</source>
        <translation>Открыть снимок книги…</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。</source>
        <translation>Текст и фон становятся чёрно-белыми; найденные красные и синие печати сохраняют свой цвет.</translation>
    </message>
    <message>
        <source>保留更细腻的笔画边缘，图片尺寸较大。</source>
        <translation>Более тонкие края штрихов; файлы крупнее.</translation>
    </message>
    <message>
        <source>图片尺寸较小，便于查看和分享。</source>
        <translation>Файлы меньше, их удобно просматривать и пересылать.</translation>
    </message>
</context>
<context>
    <name>BookViewModel</name>
    <message>
        <source>当前取页：等待识别书页</source>
        <translation>Текущая страница: ожидание определения страниц</translation>
    </message>
    <message>
        <source>当前取页：未检测到所选书页</source>
        <translation>Текущая страница: выбранная страница не найдена</translation>
    </message>
    <message>
        <source>当前取页：唯一书页</source>
        <translation>Текущая страница: единственная</translation>
    </message>
    <message>
        <source>右页</source>
        <translation>правая</translation>
    </message>
    <message>
        <source>左页</source>
        <translation>левая</translation>
    </message>
    <message>
        <source>（手动）</source>
        <translation> (вручную)</translation>
    </message>
    <message>
        <source>（已保持）</source>
        <translation> (закреплена)</translation>
    </message>
    <message>
        <source>（自动）</source>
        <translation> (авто)</translation>
    </message>
    <message>
        <source>当前取页：%1%2</source>
        <translation>Текущая страница: %1%2</translation>
    </message>
    <message>
        <source>相机未初始化</source>
        <translation>Камера не инициализирована</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Не удалось получить изображение</translation>
    </message>
    <message>
        <source>无法保存原图，请检查保存目录或磁盘空间。</source>
        <translation>Не удалось сохранить исходный снимок. Проверьте папку сохранения или свободное место на диске.</translation>
    </message>
    <message>
        <source>书页处理失败，未生成扫描结果。%1
原图保存在：%2；可点击“调整当前书页范围”手动处理。</source>
        <translation>Не удалось обработать страницы; результат сканирования не создан. %1
Исходный снимок: %2; нажмите «Настроить границы страниц», чтобы обработать его вручную.</translation>
    </message>
    <message>
        <source>书页处理未完成：%1
原图路径：%2</source>
        <translation>Обработка страниц не завершена: %1
Исходный снимок: %2</translation>
    </message>
    <message>
        <source>%1 个书页未能写入保存目录，未加入列表：%2
请检查磁盘空间和写入权限；原图保存在：%3</source>
        <translation>Не удалось записать страницы в папку сохранения (%1 шт.), они не добавлены в список: %2
Проверьте свободное место и права на запись; исходный снимок: %3</translation>
    </message>
    <message>
        <source>书页处理已停止：%1</source>
        <translation>Обработка страниц остановлена: %1</translation>
    </message>
    <message>
        <source>书页处理已取消，原图已保留。</source>
        <translation>Обработка страниц отменена. Исходный снимок сохранён.</translation>
    </message>
    <message>
        <source>书页未能写入保存目录。</source>
        <translation>Не удалось записать страницы в папку сохранения.</translation>
    </message>
    <message>
        <source>处理或保存图片时发生异常。</source>
        <translation>Ошибка при обработке или сохранении изображения.</translation>
    </message>
    <message>
        <source>%1 个缓存书页无法读取，未导出。</source>
        <translation>Не удалось прочитать страницы в кэше (%1 шт.), они не экспортированы.</translation>
    </message>
    <message>
        <source>无法打开书籍照片：%1</source>
        <translation>Не удалось открыть снимок книги: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Ошибка сохранения: %1</translation>
    </message>
    <message>
        <source>未检测到所选书页，请调整位置或重新选择自动取主页。</source>
        <translation>Выбранная страница не найдена. Измените положение книги или снова выберите «Автовыбор страницы».</translation>
    </message>
    <message>
        <source>已载入保存的页边和处理参数，可调整后重新生成。</source>
        <translation>Загружены сохранённые края страниц и параметры обработки; измените их и обработайте заново.</translation>
    </message>
    <message>
        <source>未检测到所选书页，已保留原图。请将所选侧书页移入画面，或重新选择自动取主页。</source>
        <translation>Выбранная страница не найдена; исходный снимок сохранён. Поместите выбранную страницу в кадр или снова выберите «Автовыбор страницы».</translation>
    </message>
    <message>
        <source>双页合并所需内存不足，已保留原图。请关闭其他程序后重试。</source>
        <translation>Недостаточно памяти для объединения разворота; исходный снимок сохранён. Закройте другие программы и повторите попытку.</translation>
    </message>
    <message>
        <source>书页识别不可用，无法调整书页范围。</source>
        <translation>Определение страниц недоступно; настроить границы страниц нельзя.</translation>
    </message>
    <message>
        <source>正在识别书页范围…</source>
        <translation>Определение границ страниц…</translation>
    </message>
    <message>
        <source>已取消，原图未修改</source>
        <translation>Отменено; исходный снимок не изменён</translation>
    </message>
    <message>
        <source>上次扫描未完成，原图保存在：%1</source>
        <translation>Последнее сканирование не завершилось. Исходный снимок сохранён здесь: %1</translation>
    </message>
    <message>
        <source>扫描已停止，原图已保留：%1</source>
        <translation>Сканирование остановлено. Исходный снимок сохранён: %1</translation>
    </message>
</context>
<context>
    <name>CacheItemWidget</name>
    <message>
        <source>左旋</source>
        <translation>Повернуть влево</translation>
    </message>
    <message>
        <source>右旋</source>
        <translation>Повернуть вправо</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Переместить вверх</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Переместить вниз</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>此缓存书页已损坏，无法读取，不会导出。</source>
        <translation>Эта страница в кэше повреждена и не читается; она не будет экспортирована.</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>Не читается</translation>
    </message>
</context>
<context>
    <name>CacheListViewModel</name>
    <message>
        <source>The captured image could not be written to the cache folder %1.</source>
        <translation>Не удалось записать снимок в папку кэша %1.</translation>
    </message>
</context>
<context>
    <name>CacheListWidget</name>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>确定删除此缓存图片？</source>
        <translation>Удалить это изображение из кэша?</translation>
    </message>
</context>
<context>
    <name>CameraPropertiesDialog</name>
    <message>
        <source>亮度</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Контрастность</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>锐度</source>
        <translation>Резкость</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Усиление</translation>
    </message>
    <message>
        <source>伽马</source>
        <translation>Гамма</translation>
    </message>
    <message>
        <source>色调</source>
        <translation>Оттенок</translation>
    </message>
    <message>
        <source>白平衡模式</source>
        <translation>Режим баланса белого</translation>
    </message>
    <message>
        <source>自动白平衡</source>
        <translation>Автобаланс белого</translation>
    </message>
    <message>
        <source>手动白平衡</source>
        <translation>Ручной баланс белого</translation>
    </message>
    <message>
        <source>色温</source>
        <translation>Цветовая температура</translation>
    </message>
    <message>
        <source>LED 亮度</source>
        <translation>Яркость подсветки</translation>
    </message>
    <message>
        <source>曝光模式</source>
        <translation>Режим экспозиции</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Ручной</translation>
    </message>
    <message>
        <source>曝光时间</source>
        <translation>Выдержка</translation>
    </message>
    <message>
        <source>对焦模式</source>
        <translation>Режим фокусировки</translation>
    </message>
    <message>
        <source>自动对焦 (AF)</source>
        <translation>Автофокус (AF)</translation>
    </message>
    <message>
        <source>手动对焦 (MF)</source>
        <translation>Ручной фокус (MF)</translation>
    </message>
    <message>
        <source>对焦距离</source>
        <translation>Дистанция фокусировки</translation>
    </message>
    <message>
        <source>背光补偿</source>
        <translation>Компенсация засветки</translation>
    </message>
    <message>
        <source>电源频率</source>
        <translation>Частота электросети</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>50 Hz</source>
        <translation>50 Гц</translation>
    </message>
    <message>
        <source>60 Hz</source>
        <translation>60 Гц</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>光圈</source>
        <translation>Диафрагма</translation>
    </message>
    <message>
        <source>水平转动</source>
        <translation>Панорама</translation>
    </message>
    <message>
        <source>俯仰</source>
        <translation>Наклон</translation>
    </message>
    <message>
        <source>翻滚</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>色彩</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Управление камерой</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>相机属性</source>
        <translation>Свойства камеры</translation>
    </message>
    <message>
        <source>设备已断开，无法继续调节属性</source>
        <translation>Камера отключена; изменять её свойства больше нельзя</translation>
    </message>
    <message>
        <source>此设备不支持对焦距离调节</source>
        <translation>Эта камера не поддерживает настройку дистанции фокусировки</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>开</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>电量</source>
        <translation>Заряд</translation>
    </message>
    <message>
        <source>设备未接受此设置，已恢复为设备当前值</source>
        <translation>Камера не приняла это значение; показано её текущее значение</translation>
    </message>
    <message>
        <source>恢复默认失败，请重试</source>
        <translation>Не удалось восстановить значения по умолчанию. Повторите попытку</translation>
    </message>
    <message>
        <source>部分设备属性读取失败</source>
        <translation>Не удалось прочитать некоторые свойства камеры</translation>
    </message>
    <message>
        <source>无法读取设备属性</source>
        <translation>Не удалось прочитать свойства камеры</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Понятно</translation>
    </message>
</context>
<context>
    <name>CameraService</name>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Доступ к камере не разрешён. Разрешите его в разделе «Системные разрешения» настроек</translation>
    </message>
</context>
<context>
    <name>CaptureProcessor</name>
    <message>
        <source>输入图像为空</source>
        <translation>Входное изображение пустое</translation>
    </message>
    <message>
        <source>开始处理...</source>
        <translation>Обработка...</translation>
    </message>
    <message>
        <source>裁剪处理...</source>
        <translation>Обрезка...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Края обрезки не удаётся надёжно скорректировать. Измените область обрезки и повторите попытку.</translation>
    </message>
    <message>
        <source>应用效果...</source>
        <translation>Применение эффекта...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>“黑白（保留印章）”需要印章检测模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>Для режима «Чёрно-белое с печатями» нужен файл модели обнаружения печатей seal_detector.onnx; файл не найден, изображение не сохранено.</translation>
    </message>
    <message>
        <source>“灰度”需要图片保护模型文件 seal_detector.onnx，未找到该文件，图片未保存。</source>
        <translation>Для режима «Оттенки серого» нужен файл модели защиты рисунков seal_detector.onnx; файл не найден, изображение не сохранено.</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Не удалось применить эффект к изображению. Проверьте файлы моделей и повторите попытку.</translation>
    </message>
</context>
<context>
    <name>CheckableComboBox</name>
    <message>
        <source>搜索...</source>
        <translation>Поиск...</translation>
    </message>
    <message>
        <source>请选择语言</source>
        <translation>Выберите языки</translation>
    </message>
    <message>
        <source>已选 %1 种语言</source>
        <translation>Выбрано языков: %1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPanel</name>
    <message>
        <source>输入监控</source>
        <translation>Мониторинг ввода</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Запрос разрешения…</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Разрешено</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Ещё не запрошено</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Не разрешено</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Ограничено системой или организацией</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Управляется системой</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>受支持</source>
        <translation>Поддерживается</translation>
    </message>
    <message>
        <source>已检测，暂不支持</source>
        <translation>Обнаружено, пока не поддерживается</translation>
    </message>
    <message>
        <source>已检测，无法读取 VID/PID</source>
        <translation>Обнаружено, VID/PID не читается</translation>
    </message>
    <message>
        <source>其他视频设备</source>
        <translation>Другое видеоустройство</translation>
    </message>
    <message>
        <source>USB（已确认）</source>
        <translation>USB (подтверждено)</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Другое</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>应用：%1</source>
        <translation>Приложение: %1</translation>
    </message>
    <message>
        <source>操作系统：%1</source>
        <translation>Операционная система: %1</translation>
    </message>
    <message>
        <source>内核：%1</source>
        <translation>Ядро: %1</translation>
    </message>
    <message>
        <source>架构：%1</source>
        <translation>Архитектура: %1</translation>
    </message>
    <message>
        <source>TAVISK：%1</source>
        <translation>TAVISK: %1</translation>
    </message>
    <message>
        <source>%1权限：%2</source>
        <translation>Разрешение (%1): %2</translation>
    </message>
    <message>
        <source>设备枚举尚未完成</source>
        <translation>Список устройств ещё составляется</translation>
    </message>
    <message>
        <source>诊断接口不可用</source>
        <translation>Диагностика недоступна</translation>
    </message>
    <message>
        <source>设备诊断不可用，错误码：%1</source>
        <translation>Диагностика устройств недоступна, код ошибки: %1</translation>
    </message>
    <message>
        <source>未检测到连接设备</source>
        <translation>Подключённые устройства не найдены</translation>
    </message>
    <message>
        <source>共 %1 个</source>
        <translation>Всего: %1</translation>
    </message>
    <message>
        <source>显示 %1 个，共 %2 个</source>
        <translation>Показано %1 из %2</translation>
    </message>
    <message>
        <source>未命名设备</source>
        <translation>Безымянное устройство</translation>
    </message>
    <message>
        <source>不可用</source>
        <translation>Недоступно</translation>
    </message>
    <message>
        <source>设备 ID 已截断</source>
        <translation>ID устройства усечён</translation>
    </message>
    <message>
        <source>SDK 支持（不代表一定可打开）</source>
        <translation>Поддерживается SDK (открытие не гарантировано)</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Диагностика устройств</translation>
    </message>
    <message>
        <source>用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。</source>
        <translation>Проверка системы и подключённых видеоустройств. Сведения обновляются сами при подключении или отключении устройства.</translation>
    </message>
    <message>
        <source>系统摘要</source>
        <translation>Сведения о системе</translation>
    </message>
    <message>
        <source>本机连接设备</source>
        <translation>Устройства, подключённые к компьютеру</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>识别结果</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>连接方式</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>复制设备信息</source>
        <translation>Копировать сведения</translation>
    </message>
    <message>
        <source>导出诊断包</source>
        <translation>Экспорт диагностики</translation>
    </message>
    <message>
        <source>设备信息已复制</source>
        <translation>Сведения об устройствах скопированы</translation>
    </message>
    <message>
        <source>ZIP 文件 (*.zip)</source>
        <translation>ZIP-архивы (*.zip)</translation>
    </message>
    <message>
        <source>正在导出诊断包…</source>
        <translation>Экспорт диагностики…</translation>
    </message>
    <message>
        <source>已导出至：
%1</source>
        <translation>Экспортировано в:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticsService</name>
    <message>
        <source>无法创建诊断临时目录</source>
        <translation>Не удалось создать временную папку для диагностики</translation>
    </message>
    <message>
        <source>无法写入诊断摘要</source>
        <translation>Не удалось записать сводку диагностики</translation>
    </message>
    <message>
        <source>无法复制诊断日志</source>
        <translation>Не удалось скопировать журналы</translation>
    </message>
    <message>
        <source>无法复制崩溃文件</source>
        <translation>Не удалось скопировать файлы сбоев</translation>
    </message>
    <message>
        <source>无法生成诊断压缩包</source>
        <translation>Не удалось создать архив диагностики</translation>
    </message>
    <message>
        <source>无法写入目标文件</source>
        <translation>Не удалось записать целевой файл</translation>
    </message>
    <message>
        <source>无法保存诊断压缩包</source>
        <translation>Не удалось сохранить архив диагностики</translation>
    </message>
</context>
<context>
    <name>DocumentModule</name>
    <message>
        <source>文档</source>
        <translation>Документ</translation>
    </message>
    <message>
        <source>扫描文档，支持自动裁剪、多页扫描、证件扫描</source>
        <translation>Сканирование документов: автообрезка, несколько страниц, удостоверения</translation>
    </message>
</context>
<context>
    <name>DocumentSettingsPanel</name>
    <message>
        <source>扫描单页</source>
        <translation>Одна страница</translation>
    </message>
    <message>
        <source>扫描多页</source>
        <translation>Несколько страниц</translation>
    </message>
    <message>
        <source>扫描证件</source>
        <translation>Удостоверение</translation>
    </message>
    <message>
        <source>正反面(左右横拼)</source>
        <translation>Обе стороны рядом</translation>
    </message>
    <message>
        <source>正反面(上下竖拼)</source>
        <translation>Обе стороны в столбик</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (изображение)</translation>
    </message>
    <message>
        <source>Text(OCR)</source>
        <translation>Текст (OCR)</translation>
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
        <translation>Сканировать</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Режим съёмки</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Интервал съёмки</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Режим сканирования</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Режим обрезки</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Цветовой режим</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Формат файла</translation>
    </message>
    <message>
        <source>识别语言</source>
        <translation>Язык распознавания</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Именование файлов</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Префикс имени</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Введите префикс</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
</context>
<context>
    <name>DocumentViewModel</name>
    <message>
        <source>保存图像失败</source>
        <translation>Не удалось сохранить изображение</translation>
    </message>
</context>
<context>
    <name>FocusPopup</name>
    <message>
        <source>自动对焦</source>
        <translation>Автофокус</translation>
    </message>
    <message>
        <source>手动对焦</source>
        <translation>Ручной фокус</translation>
    </message>
    <message>
        <source>近</source>
        <translation>Близко</translation>
    </message>
    <message>
        <source>远</source>
        <translation>Далеко</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>最小化</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Восстановить</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>ImageListItemDelegate</name>
    <message>
        <source>文件名无效：名称不能为空，也不能包含 &quot;/&quot;、&quot;\&quot; 或 &quot;..&quot;</source>
        <translation>Недопустимое имя файла: имя не может быть пустым или содержать &quot;/&quot;, &quot;\&quot; или &quot;..&quot;</translation>
    </message>
</context>
<context>
    <name>ImageProcessingService</name>
    <message>
        <source>正在添加水印...</source>
        <translation>Добавление водяного знака...</translation>
    </message>
    <message>
        <source>图像转换失败</source>
        <translation>Не удалось преобразовать изображение</translation>
    </message>
    <message>
        <source>水印添加完成</source>
        <translation>Водяной знак добавлен</translation>
    </message>
    <message>
        <source>图像效果处理失败，请检查模型文件后重试。</source>
        <translation>Не удалось применить эффект к изображению. Проверьте файлы моделей и повторите попытку.</translation>
    </message>
    <message>
        <source>正在转换灰度...</source>
        <translation>Преобразование в оттенки серого...</translation>
    </message>
    <message>
        <source>灰度转换完成</source>
        <translation>Преобразовано в оттенки серого</translation>
    </message>
    <message>
        <source>正在旋转图像...</source>
        <translation>Поворот изображения...</translation>
    </message>
    <message>
        <source>旋转完成</source>
        <translation>Повёрнуто</translation>
    </message>
    <message>
        <source>正在裁剪图像...</source>
        <translation>Обрезка изображения...</translation>
    </message>
    <message>
        <source>裁剪边缘无法安全修正，请调整裁剪范围后重试。</source>
        <translation>Края обрезки не удаётся надёжно скорректировать. Измените область обрезки и повторите попытку.</translation>
    </message>
    <message>
        <source>裁剪完成</source>
        <translation>Обрезано</translation>
    </message>
    <message>
        <source>正在检测文档边缘...</source>
        <translation>Поиск краёв документа...</translation>
    </message>
    <message>
        <source>检测完成</source>
        <translation>Поиск завершён</translation>
    </message>
    <message>
        <source>无效的图像或路径</source>
        <translation>Недопустимое изображение или путь</translation>
    </message>
    <message>
        <source>正在保存图像...</source>
        <translation>Сохранение изображения...</translation>
    </message>
    <message>
        <source>保存失败，错误码: %1</source>
        <translation>Ошибка сохранения, код ошибки: %1</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>正在自动裁剪...</source>
        <translation>Автообрезка...</translation>
    </message>
    <message>
        <source>正在裁剪...</source>
        <translation>Обрезка...</translation>
    </message>
    <message>
        <source>输入图像为空</source>
        <translation>Входное изображение пустое</translation>
    </message>
    <message>
        <source>正在旋转...</source>
        <translation>Поворот...</translation>
    </message>
    <message>
        <source>正在应用效果...</source>
        <translation>Применение эффекта...</translation>
    </message>
    <message>
        <source>处理完成</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Съёмка с сохранением в виде изображений JPG, PNG или BMP</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Сканирование документов с сохранением в виде изображений или PDF</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Считывание штрихкодов; сохранение изображений или экспорт кодов согласно настройкам</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Просмотр в реальном времени с пометками на доске; сохранение изображений с пометками</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Сканирование книг с сохранением изображений или документов согласно настройкам</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Подсказки: показать эти подсказки снова</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Смена языка интерфейса</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Настройки программы, экспорт настроек и журналов</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Выбор камеры, её разрешения и настроек изображения</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Поворот, увеличение и уменьшение предпросмотра</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Выбор режима съёмки, режима обрезки, формата файла и других параметров</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Документ</translation>
    </message>
    <message>
        <source>条码</source>
        <translation>Штрихкод</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Доска</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Сканирование книг</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Подсказки</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Книга</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Wi-Fi камеры</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Водяной знак</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Фокус</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Повернуть влево</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Повернуть вправо</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Выйти из полноэкранного режима</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Полноэкранный режим</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Стоп-кадр</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Толщина пера</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Стрелка</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Карандаш</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Ластик</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Тема</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Светлая</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Тёмная</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Журналы и диагностика</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Выбор цвета</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Подтверждение удаления</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Удалить это изображение?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Не удалось удалить файл: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Удалить выбранное изображение?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Удалить выбранные изображения (%1 шт.)?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>Не удалось удалить файлы (%1 шт.)</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Удалить выбранные изображения из кэша?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Выбор папки сохранения</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>Настройки модуля «%1»
(в разработке...)</translation>
    </message>
    <message>
        <source>未设置在线帮助页面。可点击“新手引导”了解基本操作。</source>
        <translation>Страница онлайн-справки не задана. Нажмите «Подсказки», чтобы узнать основные действия.</translation>
    </message>
    <message>
        <source>无法打开帮助页面：%1</source>
        <translation>Не удалось открыть страницу справки: %1</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Масштаб 1:1</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>По размеру окна</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Ожидание разрешения на доступ к камере…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Доступ к камере ограничен системой или организацией</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Доступ к камере не разрешён. Разрешите его в разделе «Системные разрешения» настроек</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Поиск камер...
Если долго ничего не происходит, подключите камеру к другому USB-порту или перезапустите её</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>Камера не найдена
Подключите документ-камеру или проверьте USB-кабель</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>Камера отключена
Подключите её снова</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>Недопустимые данные изображения</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Не удалось создать временный файл</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>Файл больше не существует, переименовать его нельзя</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>Файл с таким именем уже существует</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Не удалось переименовать</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Ошибка обновления: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>У вас последняя версия</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Подготовка обновления...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Wi-Fi камера подключена: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Камера подключена: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Wi-Fi камера отключена: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Камера отключена: %1</translation>
    </message>
</context>
<context>
    <name>ModelEffectHint</name>
    <message>
        <source>需要模型文件 seal_detector.onnx（图片与印章检测）；缺少时拍摄失败并提示原因，不保存图片。</source>
        <translation>Нужен файл модели seal_detector.onnx (обнаружение рисунков и печатей); без него съёмка завершается ошибкой с указанием причины, изображение не сохраняется.</translation>
    </message>
</context>
<context>
    <name>ModuleViewModel</name>
    <message>
        <source>图像保存失败，已暂存，下次拍摄时将再次保存</source>
        <translation>Не удалось сохранить изображение; оно временно сохранено и будет записано при следующей съёмке.</translation>
    </message>
    <message>
        <source>图像保存失败，且无法暂存</source>
        <translation>Изображение не удалось ни сохранить, ни поместить во временное хранилище.</translation>
    </message>
</context>
<context>
    <name>OutputService</name>
    <message>
        <source>未识别到有效文字</source>
        <translation>Текст не распознан</translation>
    </message>
    <message>
        <source>输出文件为空</source>
        <translation>Выходной файл пуст</translation>
    </message>
    <message>
        <source>识别结果与所选 OCR 语言不一致</source>
        <translation>Распознанный текст не соответствует выбранному языку OCR</translation>
    </message>
    <message>
        <source>生成的 Word/Excel 文件无效</source>
        <translation>Созданный файл Word/Excel некорректен</translation>
    </message>
    <message>
        <source>无法读取输出文件</source>
        <translation>Не удалось прочитать выходной файл</translation>
    </message>
    <message>
        <source>导出结果未通过校验</source>
        <translation>Экспортированный файл не прошёл проверку</translation>
    </message>
    <message>
        <source>文件名前缀不能包含路径分隔符或“..”: %1</source>
        <translation>Префикс имени файла не может содержать разделитель пути или «..»: %1</translation>
    </message>
    <message>
        <source>图像为空，无法保存</source>
        <translation>Изображение пустое, сохранить его нельзя</translation>
    </message>
    <message>
        <source>保存路径为空</source>
        <translation>Папка сохранения не задана</translation>
    </message>
    <message>
        <source>无法创建目录: %1</source>
        <translation>Не удалось создать папку: %1</translation>
    </message>
    <message>
        <source>保存失败: %1</source>
        <translation>Ошибка сохранения: %1</translation>
    </message>
    <message>
        <source>保存失败: %1（%2）</source>
        <translation>Ошибка сохранения: %1 (%2)</translation>
    </message>
    <message>
        <source>没有要保存的图像</source>
        <translation>Нет изображений для сохранения</translation>
    </message>
    <message>
        <source>无法创建 PDF: %1</source>
        <translation>Не удалось создать PDF: %1</translation>
    </message>
    <message>
        <source>没有要导出的图像</source>
        <translation>Нет изображений для экспорта</translation>
    </message>
    <message>
        <source>请先选择 OCR 识别语言</source>
        <translation>Сначала выберите язык OCR</translation>
    </message>
    <message>
        <source>Excel 导出失败: %1</source>
        <translation>Ошибка экспорта в Excel: %1</translation>
    </message>
    <message>
        <source>OCR 导出失败，请检查保存目录权限、磁盘空间及 OCR 是否可用</source>
        <translation>Ошибка экспорта OCR. Проверьте права на папку сохранения, свободное место на диске и доступность OCR</translation>
    </message>
    <message>
        <source>OCR 导出结果无效: %1 (%2)</source>
        <translation>Результат экспорта OCR некорректен: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR 失败：%1，未保存文件</source>
        <translation>Ошибка OCR: %1. Файл не сохранён</translation>
    </message>
    <message>
        <source>OCR Word 后处理结果无效: %1 (%2)</source>
        <translation>Итоговый файл Word после OCR некорректен: %1 (%2)</translation>
    </message>
    <message>
        <source>OCR Word 失败：%1，未保存文件</source>
        <translation>Ошибка OCR в Word: %1. Файл не сохранён</translation>
    </message>
</context>
<context>
    <name>PhotoModule</name>
    <message>
        <source>拍照</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>快速拍照，支持倒计时和连续拍照</source>
        <translation>Быстрая съёмка с обратным отсчётом и серийной съёмкой</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsPanel</name>
    <message>
        <source>拍照</source>
        <translation>Сделать снимок</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>拍照模式</source>
        <translation>Режим съёмки</translation>
    </message>
    <message>
        <source>拍照间隔</source>
        <translation>Интервал съёмки</translation>
    </message>
    <message>
        <source>裁剪选择</source>
        <translation>Режим обрезки</translation>
    </message>
    <message>
        <source>输出效果</source>
        <translation>Цветовой режим</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Формат файла</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Именование файлов</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Префикс имени</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Введите префикс</translation>
    </message>
</context>
<context>
    <name>PhotoSettingsViewModel</name>
    <message>
        <source>选择保存路径</source>
        <translation>Выбор папки сохранения</translation>
    </message>
</context>
<context>
    <name>PhotoViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Камера не инициализирована</translation>
    </message>
    <message>
        <source>无法获取图像</source>
        <translation>Не удалось получить изображение</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Не удалось сохранить изображение</translation>
    </message>
    <message>
        <source>未生成有效图像</source>
        <translation>Корректное изображение не получено</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>图片区域需要位于照片内，四角不能交叉，最多 64 个区域。</source>
        <translation>Области рисунков должны находиться внутри снимка, их углы не должны пересекаться; не более 64 областей.</translation>
    </message>
</context>
<context>
    <name>Quendal::UpdateService</name>
    <message>
        <source>准备更新失败</source>
        <translation>Не удалось подготовить обновление</translation>
    </message>
</context>
<context>
    <name>RecordingService</name>
    <message>
        <source>已在录制中</source>
        <translation>Запись уже идёт</translation>
    </message>
    <message>
        <source>无效的视频分辨率: %1x%2</source>
        <translation>Недопустимое разрешение видео: %1x%2</translation>
    </message>
    <message>
        <source>创建录制器失败</source>
        <translation>Не удалось создать модуль записи</translation>
    </message>
    <message>
        <source>启动录制失败</source>
        <translation>Не удалось начать запись</translation>
    </message>
</context>
<context>
    <name>ScanPedalInput</name>
    <message>
        <source>保存失败，请重试。</source>
        <translation>Не удалось сохранить. Повторите попытку.</translation>
    </message>
    <message>
        <source>请只踩踏一个按键，不要同时按其他键。</source>
        <translation>Нажмите только одну педаль и не нажимайте одновременно другие клавиши.</translation>
    </message>
</context>
<context>
    <name>ScanPedalSettingsPage</name>
    <message>
        <source>踩下</source>
        <translation>Нажать</translation>
    </message>
    <message>
        <source>松开</source>
        <translation>Отпустить</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Подтвердить</translation>
    </message>
    <message>
        <source>踩下、松开、确认</source>
        <translation>Нажать, отпустить, подтвердить</translation>
    </message>
    <message>
        <source>此平台暂不支持脚踏板绑定</source>
        <translation>Привязка педали на этой платформе пока не поддерживается</translation>
    </message>
    <message>
        <source>输入监听不可用，请重启程序后重试</source>
        <translation>Отслеживание ввода недоступно. Перезапустите приложение и повторите попытку</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>Не привязана</translation>
    </message>
    <message>
        <source>未连接，请插入设备；更换接口后可能需要重新学习</source>
        <translation>Не подключена. Подключите педаль; после смены порта может понадобиться назначить её заново</translation>
    </message>
    <message>
        <source>设备身份不唯一，请重新学习</source>
        <translation>Педаль невозможно отличить от другого устройства. Назначьте её заново</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Подключена</translation>
    </message>
    <message>
        <source>已停用</source>
        <translation>Отключена</translation>
    </message>
    <message>
        <source>请允许输入监控，然后返回重试</source>
        <translation>Разрешите мониторинг ввода, затем вернитесь и повторите попытку</translation>
    </message>
    <message>
        <source>请先松开脚踏板，再踩踏扫描</source>
        <translation>Сначала отпустите педаль, затем нажмите её для сканирования</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Педаль</translation>
    </message>
    <message>
        <source>绑定设备后，踩踏即可扫描。</source>
        <translation>Когда педаль привязана, нажатие на неё запускает сканирование.</translation>
    </message>
    <message>
        <source>设备绑定</source>
        <translation>Привязка педали</translation>
    </message>
    <message>
        <source>启用脚踏板</source>
        <translation>Включить педаль</translation>
    </message>
    <message>
        <source>学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。</source>
        <translation>После назначения каждое нажатие запускает сканирование в текущем модуле. Работает, только когда главное окно активно и изображение не обрабатывается.</translation>
    </message>
    <message>
        <source>已绑定设备</source>
        <translation>Привязанное устройство</translation>
    </message>
    <message>
        <source>触发按键</source>
        <translation>Клавиша срабатывания</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>重新学习</source>
        <translation>Назначить заново</translation>
    </message>
    <message>
        <source>开始学习</source>
        <translation>Назначить педаль</translation>
    </message>
    <message>
        <source>解除绑定</source>
        <translation>Отвязать</translation>
    </message>
    <message>
        <source>学习脚踏板</source>
        <translation>Назначение педали</translation>
    </message>
    <message>
        <source>请踩下并松开脚踏板一次。学习期间不会扫描。</source>
        <translation>Нажмите и отпустите педаль один раз. Во время назначения сканирование не выполняется.</translation>
    </message>
    <message>
        <source>等待踩踏</source>
        <translation>Ожидание нажатия</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>使用此绑定</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>已识别</source>
        <translation>Распознано</translation>
    </message>
    <message>
        <source>设备：%1
按键：%2
请确认这是你的脚踏板。</source>
        <translation>Устройство: %1
Клавиша: %2
Убедитесь, что это ваша педаль.</translation>
    </message>
    <message>
        <source>设备已断开，请重新踩踏。</source>
        <translation>Устройство отключено. Нажмите педаль ещё раз.</translation>
    </message>
    <message>
        <source>学习超时，原绑定未更改，请重试。</source>
        <translation>Время назначения истекло; привязка не изменена. Повторите попытку.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>标准压缩</source>
        <translation>Стандартное сжатие</translation>
    </message>
    <message>
        <source>低压缩率</source>
        <translation>Слабое сжатие</translation>
    </message>
    <message>
        <source>高压缩率</source>
        <translation>Сильное сжатие</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>脚踏板</source>
        <translation>Педаль</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>系统权限</source>
        <translation>Системные разрешения</translation>
    </message>
    <message>
        <source>设备诊断</source>
        <translation>Диагностика устройств</translation>
    </message>
    <message>
        <source>图像压缩选项</source>
        <translation>Сжатие изображений</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Сканирование книг</translation>
    </message>
    <message>
        <source>JPG(图像)</source>
        <translation>JPG (изображение)</translation>
    </message>
    <message>
        <source>PDF(图像)</source>
        <translation>PDF (изображение)</translation>
    </message>
    <message>
        <source>保留书扫原图</source>
        <translation>Сохранять исходные снимки</translation>
    </message>
    <message>
        <source>保留拍摄原图，便于重新处理，会占用额外磁盘空间。</source>
        <translation>Исходные снимки хранятся для повторной обработки; занимают дополнительное место на диске.</translation>
    </message>
    <message>
        <source>保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。清理后无法重新调整历史书页。</source>
        <translation>Хранить исходные снимки до обрезки и выпрямления, чтобы страницы можно было настроить заново; занимает дополнительное место на диске. Действует для последующих сканирований. Если выключено, исходные снимки успешно сохранённых страниц удаляются при следующем сканировании или при выходе; снимки неудачных, отменённых или не полностью экспортированных сканирований сохраняются. Страницы, исходные снимки которых удалены, настроить заново нельзя.</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>По умолчанию</translation>
    </message>
</context>
<context>
    <name>SharedCameraViewModel</name>
    <message>
        <source>等待授权的设备已断开</source>
        <translation>Камера, ожидавшая разрешения, отключена</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>Доступ к камере ограничен системой или организацией</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>Доступ к камере не разрешён. Разрешите его в разделе «Системные разрешения» настроек</translation>
    </message>
</context>
<context>
    <name>SharedPreviewWidget</name>
    <message>
        <source>正在处理...</source>
        <translation>Обработка...</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>文档摄像头套件</source>
        <translation>Программы для документ-камер</translation>
    </message>
    <message>
        <source>正在启动…</source>
        <translation>Запуск…</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>图像: %1</source>
        <translation>Изображений: %1</translation>
    </message>
</context>
<context>
    <name>SystemPermissionPanel</name>
    <message>
        <source>摄像头</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>用于实时预览、拍照和录像</source>
        <translation>Для предпросмотра в реальном времени, фото- и видеосъёмки</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>仅在录制声音时使用</source>
        <translation>Используется только при записи звука</translation>
    </message>
    <message>
        <source>输入监控（脚踏板）</source>
        <translation>Мониторинг ввода (педаль)</translation>
    </message>
    <message>
        <source>用于学习脚踏板和踩踏扫描。需在 macOS 系统设置中授权；系统要求时重新打开程序。</source>
        <translation>Для назначения педали и сканирования с её помощью. Разрешите доступ в Системных настройках macOS; если система попросит, перезапустите приложение.</translation>
    </message>
    <message>
        <source>已允许</source>
        <translation>Разрешено</translation>
    </message>
    <message>
        <source>尚未请求</source>
        <translation>Ещё не запрошено</translation>
    </message>
    <message>
        <source>未允许</source>
        <translation>Не разрешено</translation>
    </message>
    <message>
        <source>受系统或组织限制</source>
        <translation>Ограничено системой или организацией</translation>
    </message>
    <message>
        <source>由系统管理</source>
        <translation>Управляется системой</translation>
    </message>
    <message>
        <source>无法确定</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>正在请求权限…</source>
        <translation>Запрос разрешения…</translation>
    </message>
    <message>
        <source>请求访问</source>
        <translation>Запросить доступ</translation>
    </message>
    <message>
        <source>打开系统设置</source>
        <translation>Открыть настройки ОС</translation>
    </message>
    <message>
        <source>无法执行权限操作，请稍后重试</source>
        <translation>Не удалось выполнить действие с разрешением. Повторите попытку позже</translation>
    </message>
</context>
<context>
    <name>ToastWidget</name>
    <message>
        <source>关闭</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>软件更新</source>
        <translation>Обновление программы</translation>
    </message>
    <message>
        <source>正在检查更新...</source>
        <translation>Проверка обновлений...</translation>
    </message>
    <message>
        <source>稍后</source>
        <translation>Позже</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>当前版本: v%1</source>
        <translation>Текущая версия: v%1</translation>
    </message>
    <message>
        <source>取消更新</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>发现新版本: v%1</source>
        <translation>Доступна новая версия: v%1</translation>
    </message>
    <message>
        <source>可以更新到新版本</source>
        <translation>Можно установить новую версию</translation>
    </message>
    <message>
        <source>正在下载...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>正在下载... (%1 MB)</source>
        <translation>Загрузка... (%1 МБ)</translation>
    </message>
    <message>
        <source>正在下载... %1%</source>
        <translation>Загрузка... %1%</translation>
    </message>
    <message>
        <source>正在应用更新...</source>
        <translation>Установка обновления...</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Подготовка обновления...</translation>
    </message>
    <message>
        <source>更新中...</source>
        <translation>Обновление...</translation>
    </message>
    <message>
        <source>更新已就绪，请重启应用</source>
        <translation>Обновление готово. Перезапустите приложение</translation>
    </message>
    <message>
        <source>已取消更新</source>
        <translation>Обновление отменено</translation>
    </message>
</context>
<context>
    <name>WatermarkPopup</name>
    <message>
        <source>内容填满整个页面</source>
        <translation>Заполнить всю страницу</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上左边对齐</source>
        <translation>Сверху слева</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上居中对齐</source>
        <translation>Сверху по центру</translation>
    </message>
    <message>
        <source>内容在垂直方向上顶部对齐，在水平方向上右边对齐</source>
        <translation>Сверху справа</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上左边对齐</source>
        <translation>Посередине слева</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上居中对齐</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>内容在垂直方向上中间对齐，在水平方向上右边对齐</source>
        <translation>Посередине справа</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上左边对齐</source>
        <translation>Снизу слева</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上居中对齐</source>
        <translation>Снизу по центру</translation>
    </message>
    <message>
        <source>内容在垂直方向上底部对齐，在水平方向上右边对齐</source>
        <translation>Снизу справа</translation>
    </message>
    <message>
        <source>无水印</source>
        <translation>Без водяного знака</translation>
    </message>
    <message>
        <source>添加水印</source>
        <translation>Добавить водяной знак</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Содержимое</translation>
    </message>
    <message>
        <source>选择图片水印</source>
        <translation>Выбрать изображение для водяного знака</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Размер шрифта</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Положение</translation>
    </message>
    <message>
        <source>不透明</source>
        <translation>Непрозрачный</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Полупрозрачный</translation>
    </message>
    <message>
        <source>水平显示</source>
        <translation>Горизонтально</translation>
    </message>
    <message>
        <source>垂直显示</source>
        <translation>Вертикально</translation>
    </message>
    <message>
        <source>倾斜显示</source>
        <translation>По диагонали</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>Файлы изображений (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
</context>
<context>
    <name>WhiteboardModule</name>
    <message>
        <source>展台</source>
        <translation>Доска</translation>
    </message>
    <message>
        <source>实时展示画面，支持批注和录制</source>
        <translation>Показ в реальном времени с пометками и записью видео</translation>
    </message>
</context>
<context>
    <name>WhiteboardSettingsPanel</name>
    <message>
        <source>输出效果</source>
        <translation>Цветовой режим</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Формат файла</translation>
    </message>
    <message>
        <source>命名方式</source>
        <translation>Именование файлов</translation>
    </message>
    <message>
        <source>命名前缀</source>
        <translation>Префикс имени</translation>
    </message>
    <message>
        <source>输入前缀</source>
        <translation>Введите префикс</translation>
    </message>
    <message>
        <source>拍照</source>
        <translation>Сделать снимок</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Оригинал</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Оттенки серого</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Чёрно-белое</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Чёрно-белое с печатями</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Порядковый номер</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Без суффикса</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Начать запись</translation>
    </message>
</context>
<context>
    <name>WhiteboardViewModel</name>
    <message>
        <source>相机未初始化</source>
        <translation>Камера не инициализирована</translation>
    </message>
    <message>
        <source>视图未初始化</source>
        <translation>Представление не инициализировано</translation>
    </message>
    <message>
        <source>无法获取当前帧</source>
        <translation>Не удалось получить текущий кадр</translation>
    </message>
    <message>
        <source>截图合成失败</source>
        <translation>Не удалось собрать снимок экрана</translation>
    </message>
    <message>
        <source>保存图像失败</source>
        <translation>Не удалось сохранить изображение</translation>
    </message>
</context>
<context>
    <name>WifiDeviceDialog</name>
    <message>
        <source>WiFi 设备管理</source>
        <translation>Wi-Fi камеры</translation>
    </message>
    <message>
        <source>搜索设备（路由器模式）</source>
        <translation>Поиск камер (режим роутера)</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>添加选中</source>
        <translation>Добавить выбранные</translation>
    </message>
    <message>
        <source>手动添加</source>
        <translation>Добавить по адресу</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Внести</translation>
    </message>
    <message>
        <source>最近使用（点击填入，右键删除）</source>
        <translation>Недавние (щелчок — подставить, правый щелчок — удалить)</translation>
    </message>
    <message>
        <source>STA 配置</source>
        <translation>Настройки клиента (STA)</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <source>可选，留空自动</source>
        <translation>Необязательно; если пусто — автоматически</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>静态IP:</source>
        <translation>Статический IP:</translation>
    </message>
    <message>
        <source>启用 STA</source>
        <translation>Включить STA</translation>
    </message>
    <message>
        <source>将设备连接至上方路由器 WiFi（STA 模式）</source>
        <translation>Подключить камеру к указанной выше сети Wi-Fi роутера (режим STA)</translation>
    </message>
    <message>
        <source>恢复 AP 模式</source>
        <translation>Вернуть режим AP</translation>
    </message>
    <message>
        <source>清除设备 STA 配置，恢复设备热点（AP）模式</source>
        <translation>Сбросить настройки STA камеры и вернуть её собственную точку доступа (режим AP)</translation>
    </message>
    <message>
        <source>历史配置（点击填入，右键移除记录）</source>
        <translation>Сохранённые настройки (щелчок — подставить, правый щелчок — удалить)</translation>
    </message>
    <message>
        <source>停止搜索</source>
        <translation>Остановить поиск</translation>
    </message>
    <message>
        <source>正在搜索局域网设备</source>
        <translation>Поиск камер в локальной сети</translation>
    </message>
    <message>
        <source>未找到设备，请确认WIFI设备已启动或连接路由器并重试</source>
        <translation>Камеры не найдены. Убедитесь, что камера включена или подключена к роутеру.</translation>
    </message>
    <message>
        <source>已添加 %1 台，%2 台无法连接</source>
        <translation>Добавлено камер: %1; не удалось подключить: %2</translation>
    </message>
    <message>
        <source>已添加 WiFi 设备 %1</source>
        <translation>Добавлена Wi-Fi камера %1</translation>
    </message>
    <message>
        <source>已添加 %1 台 WiFi 设备</source>
        <translation>Добавлено Wi-Fi камер: %1</translation>
    </message>
    <message>
        <source>无法连接所选设备，请检查网络</source>
        <translation>Не удалось подключиться к выбранным камерам. Проверьте сеть</translation>
    </message>
    <message>
        <source>无法连接设备 %1，请检查 IP 与网络</source>
        <translation>Не удалось подключиться к камере %1. Проверьте IP-адрес и сеть</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>静态IP: %1</source>
        <translation>Статический IP: %1</translation>
    </message>
    <message>
        <source>移除记录</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>请先添加或选择 WiFi 设备</source>
        <translation>Сначала добавьте или выберите Wi-Fi камеру</translation>
    </message>
    <message>
        <source>请输入 SSID</source>
        <translation>Введите SSID</translation>
    </message>
    <message>
        <source>启用 STA 模式失败</source>
        <translation>Не удалось включить режим STA</translation>
    </message>
    <message>
        <source>已启用 STA 模式</source>
        <translation>Режим STA включён</translation>
    </message>
    <message>
        <source>已恢复 AP 模式</source>
        <translation>Режим AP восстановлен</translation>
    </message>
    <message>
        <source>恢复 AP 模式失败</source>
        <translation>Не удалось вернуть режим AP</translation>
    </message>
    <message>
        <source>隐藏密码</source>
        <translation>Скрыть пароль</translation>
    </message>
    <message>
        <source>WiFi 相机需要厂商相机库 libml_camera.so，当前不可用</source>
        <translation>Для Wi-Fi-камер нужна библиотека производителя libml_camera.so; Wi-Fi недоступен</translation>
    </message>
</context>
<context>
    <name>settingsPanel</name>
    <message>
        <source>手动拍照</source>
        <translation>Ручная съёмка</translation>
    </message>
    <message>
        <source>自动拍照</source>
        <translation>Автосъёмка</translation>
    </message>
    <message>
        <source>定时拍照</source>
        <translation>Съёмка по таймеру</translation>
    </message>
    <message>
        <source>不裁剪</source>
        <translation>Без обрезки</translation>
    </message>
    <message>
        <source>自动裁剪</source>
        <translation>Автообрезка</translation>
    </message>
    <message>
        <source>自动裁剪(多图)</source>
        <translation>Автообрезка (несколько)</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>自定义(矩形)</source>
        <translation>Вручную (прямоугольник)</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Оригинал</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>Оттенки серого</translation>
    </message>
    <message>
        <source>黑白</source>
        <translation>Чёрно-белое</translation>
    </message>
    <message>
        <source>黑白（保留印章）</source>
        <translation>Чёрно-белое с печатями</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Порядковый номер</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>无后缀</source>
        <translation>Без суффикса</translation>
    </message>
</context>
</TS>
