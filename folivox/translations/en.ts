<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CacheListStandIn</name>
    <message>
        <source>缓存 %1 张</source>
        <translation>%1 cached</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>拍摄文件保存成图片JPG、PNG或BMP格式</source>
        <translation>Take photos and save them as JPG, PNG or BMP images</translation>
    </message>
    <message>
        <source>扫描拍摄文档，保存成图片或文档PDF格式</source>
        <translation>Scan documents and save them as images or PDF documents</translation>
    </message>
    <message>
        <source>条码识别，按设定选项保存成图片或导出条码内容</source>
        <translation>Read barcodes; save images or export the codes as set</translation>
    </message>
    <message>
        <source>实时查看预览，白板标注绘图，保存标注图片</source>
        <translation>Live view with whiteboard annotations; save annotated pictures</translation>
    </message>
    <message>
        <source>扫描书籍，按照设定选项保存成图片或文档</source>
        <translation>Scan books and save images or documents as set</translation>
    </message>
    <message>
        <source>新手引导，打开新手引导提示</source>
        <translation>Guide: shows these tips again</translation>
    </message>
    <message>
        <source>切换软件语言</source>
        <translation>Changes the interface language</translation>
    </message>
    <message>
        <source>配置软件，导出软件配置和日志</source>
        <translation>Settings, and export of settings and logs</translation>
    </message>
    <message>
        <source>选择主设备，切换设备分辨率，设置设备画面效果</source>
        <translation>Choose the camera, its resolution and its picture settings</translation>
    </message>
    <message>
        <source>选择对预览图像进行旋转、放大、缩小等工具</source>
        <translation>Rotate, zoom in and zoom out the preview</translation>
    </message>
    <message>
        <source>选择拍照模式、剪切模式、输出格式等操作</source>
        <translation>Choose the capture mode, crop mode, output format and more</translation>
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
        <translation>Barcode</translation>
    </message>
    <message>
        <source>展台</source>
        <translation>Presenter</translation>
    </message>
    <message>
        <source>书籍扫描</source>
        <translation>Book scan</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>新手引导</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>书籍</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>设备选择</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>WiFi 设备</source>
        <translation>Wi-Fi devices</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>水印</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>对焦</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>左旋转</source>
        <translation>Rotate left</translation>
    </message>
    <message>
        <source>右旋转</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>退出全屏</source>
        <translation>Exit full screen</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>删除选中</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Select none</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>冻结</source>
        <translation>Freeze</translation>
    </message>
    <message>
        <source>画笔大小</source>
        <translation>Pen size</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>文本输入</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>橡皮擦</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>日志与诊断</source>
        <translation>Logs and diagnostics</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Choose a colour</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirm deletion</translation>
    </message>
    <message>
        <source>确定要删除此图像吗？</source>
        <translation>Delete this image?</translation>
    </message>
    <message>
        <source>无法删除文件：%1</source>
        <translation>Cannot delete the file: %1</translation>
    </message>
    <message>
        <source>确定要删除选中的图像吗？</source>
        <translation>Delete the selected image?</translation>
    </message>
    <message>
        <source>确定要删除选中的 %1 个图像吗？</source>
        <translation>Delete the %1 selected images?</translation>
    </message>
    <message>
        <source>有 %1 个文件无法删除</source>
        <translation>%1 files could not be deleted</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>确定删除选中的缓存图片？</source>
        <translation>Delete the selected cached pictures?</translation>
    </message>
    <message>
        <source>选择保存路径</source>
        <translation>Choose the output folder</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>%1模块设置
(开发中...)</source>
        <translation>%1 settings
(in progress...)</translation>
    </message>
    <message>
        <source>1:1 显示</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>正在检测设备...
若长时间没有反应，请更换USB接口或重启设备</source>
        <translation>Looking for cameras...
If nothing happens for long, try another USB port or restart the camera</translation>
    </message>
    <message>
        <source>未检测到设备
请连接高拍仪或检查USB连接</source>
        <translation>No camera found
Connect a document camera or check its USB cable</translation>
    </message>
    <message>
        <source>设备已断开连接
请重新连接设备</source>
        <translation>The camera was disconnected
Please connect it again</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>删除选中项</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>图像数据无效</source>
        <translation>The image data is invalid</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>无法创建临时文件</source>
        <translation>Cannot create a temporary file</translation>
    </message>
    <message>
        <source>文件不存在，无法重命名</source>
        <translation>The file no longer exists and cannot be renamed</translation>
    </message>
    <message>
        <source>文件名无效</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>A file with that name already exists</translation>
    </message>
    <message>
        <source>重命名失败</source>
        <translation>Renaming failed</translation>
    </message>
    <message>
        <source>更新失败: %1</source>
        <translation>Update failed: %1</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>You have the latest version</translation>
    </message>
    <message>
        <source>正在准备更新...</source>
        <translation>Preparing the update...</translation>
    </message>
    <message>
        <source>WiFi 设备已连接：%1</source>
        <translation>Wi-Fi camera connected: %1</translation>
    </message>
    <message>
        <source>设备已连接：%1</source>
        <translation>Camera connected: %1</translation>
    </message>
    <message>
        <source>WiFi 设备已断开：%1</source>
        <translation>Wi-Fi camera disconnected: %1</translation>
    </message>
    <message>
        <source>设备已断开：%1</source>
        <translation>Camera disconnected: %1</translation>
    </message>
    <message>
        <source>正在等待摄像头授权…</source>
        <translation>Waiting for the camera permission…</translation>
    </message>
    <message>
        <source>摄像头受系统或组织限制</source>
        <translation>The camera is restricted by the system or your organisation</translation>
    </message>
    <message>
        <source>摄像头权限未允许，请在设置的“系统权限”中允许访问</source>
        <translation>The camera is not allowed. Allow it under "System permissions" in the settings</translation>
    </message>
</context>
<context>
    <name>MergeCacheStandIn</name>
    <message>
        <source>证件正反面</source>
        <translation>ID card, both sides</translation>
    </message>
    <message>
        <source>左右拼接</source>
        <translation>Side by side</translation>
    </message>
    <message>
        <source>上下拼接</source>
        <translation>Stacked</translation>
    </message>
</context>
</TS>
