<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutBox</name>
    <message>
        <source>关于</source>
        <translation>About Kestrune</translation>
    </message>
    <message>
        <source>访问我的博客</source>
        <translation>Visit my blog</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>版本：%1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>把程序、文档和文件夹的快捷方式按组保存，双击即可打开。</source>
        <translation>Keeps shortcuts to programs, documents and folders in groups, and opens them with a double click.</translation>
    </message>
    <message>
        <source>专有软件，保留所有权利。</source>
        <translation>Proprietary software. All rights reserved.</translation>
    </message>
</context>
<context>
    <name>AppMenuImportDialog</name>
    <message>
        <source>办公</source>
        <extracomment>A group for the desktop menu&apos;s office programs.</extracomment>
        <translation>Office</translation>
    </message>
    <message>
        <source>网络</source>
        <extracomment>A group for the desktop menu&apos;s internet programs.</extracomment>
        <translation>Internet</translation>
    </message>
    <message>
        <source>图形</source>
        <extracomment>A group for the desktop menu&apos;s graphics programs.</extracomment>
        <translation>Graphics</translation>
    </message>
    <message>
        <source>影音</source>
        <extracomment>A group for the desktop menu&apos;s sound and video programs.</extracomment>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>开发</source>
        <extracomment>A group for the desktop menu&apos;s programming tools.</extracomment>
        <translation>Development</translation>
    </message>
    <message>
        <source>教育</source>
        <extracomment>A group for the desktop menu&apos;s education and science programs.</extracomment>
        <translation>Education</translation>
    </message>
    <message>
        <source>游戏</source>
        <extracomment>A group for the desktop menu&apos;s games.</extracomment>
        <translation>Games</translation>
    </message>
    <message>
        <source>系统</source>
        <extracomment>A group for the desktop menu&apos;s system programs and settings.</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <source>工具</source>
        <extracomment>A group for the desktop menu&apos;s utilities.</extracomment>
        <translation>Utilities</translation>
    </message>
    <message>
        <source>其他</source>
        <extracomment>A group for the desktop menu&apos;s programs of no other group.</extracomment>
        <translation>Other</translation>
    </message>
    <message>
        <source>从应用菜单导入</source>
        <translation>Import from Applications Menu</translation>
    </message>
    <message>
        <source>选中的程序将按类别建立快捷方式；目录中已有的程序未选中。</source>
        <translation>Shortcuts will be created for the ticked programs, in one group for each menu category. Programs already in the catalogue are left unticked.</translation>
    </message>
    <message>
        <source>%1
目录中已有这个程序</source>
        <extracomment>%1 is the desktop entry&apos;s file.</extracomment>
        <translation>%1
This program is already in the catalogue.</translation>
    </message>
    <message numerus="yes">
        <source>共 %n 个程序，已选 %1 个</source>
        <extracomment>%1 is how many of them are chosen.</extracomment>
        <translation>
            <numerusform>%1 of %n program ticked</numerusform>
            <numerusform>%1 of %n programs ticked</numerusform>
        </translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>Applications</translation>
    </message>
</context>
<context>
    <name>Applications</name>
    <message>
        <source>无法读取应用菜单
%1</source>
        <translation>Cannot read the applications menu
%1</translation>
    </message>
</context>
<context>
    <name>AutorunDialog</name>
    <message>
        <source>自动运行列表</source>
        <translation>Startup List</translation>
    </message>
    <message>
        <source>清除选择</source>
        <translation>Untick All</translation>
    </message>
    <message>
        <source>反向选择</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>没有选择的项目将不再随Kestrune开启</source>
        <translation>Unticked shortcuts will no longer open when Kestrune starts.</translation>
    </message>
    <message>
        <source>启动时打开的快捷方式</source>
        <translation>Shortcuts opened at start</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>无法设置登录时运行：%1，登录时无法据此启动程序</source>
        <translation>Cannot run Kestrune at login: %1, so nothing could start it at login</translation>
    </message>
    <message>
        <source>无法写入自动启动项 %1：无法建立它所在的文件夹</source>
        <translation>Cannot write the autostart entry %1: its folder cannot be created</translation>
    </message>
    <message>
        <source>无法删除自动启动项 %1：%2</source>
        <translation>Cannot delete the autostart entry %1: %2</translation>
    </message>
    <message>
        <source>无法设置Windows启动时运行：无法写入注册表值 %1
%2</source>
        <translation>Cannot run Kestrune when Windows starts: the registry value %1 cannot be written
%2</translation>
    </message>
    <message>
        <source>无法删除注册表值 %1
%2</source>
        <translation>Cannot delete the registry value %1
%2</translation>
    </message>
</context>
<context>
    <name>BatchCreateDialog</name>
    <message>
        <source>查找</source>
        <translation>Scan Folder</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>包含子目录</source>
        <translation>Include all subfolders</translation>
    </message>
    <message>
        <source>包含n级子目录</source>
        <translation>Include subfolders down to level:</translation>
    </message>
    <message>
        <source>只查找程序</source>
        <translation>Programs only</translation>
    </message>
    <message>
        <source>文件类型：</source>
        <translation>File names:</translation>
    </message>
    <message>
        <source>目录：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>类别：</source>
        <translation>Group:</translation>
    </message>
    <message numerus="yes">
        <source>正在处理%1/%n个文件</source>
        <extracomment>%1 files of the %n found are done.</extracomment>
        <translation>
            <numerusform>Processing %1 of %n file</numerusform>
            <numerusform>Processing %1 of %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>批量处理文件结束。</source>
        <translation>All files processed.</translation>
    </message>
    <message>
        <source>批量处理文件中止。</source>
        <translation>Processing stopped.</translation>
    </message>
    <message>
        <source>搜索到的文件已归类到 [%1] 中</source>
        <translation>Shortcuts to the files found were added to the group “%1”.</translation>
    </message>
    <message numerus="yes">
        <source>批量处理中止：已建立%n个快捷方式，其余的未能保存。</source>
        <translation>
            <numerusform>Processing stopped: %n shortcut was created; the rest could not be saved.</numerusform>
            <numerusform>Processing stopped: %n shortcuts were created; the rest could not be saved.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>有%n个文件的路径超过512个字符，没有建立快捷方式。</source>
        <translation>
            <numerusform>%n file has a path longer than 512 characters; no shortcut was created for it.</numerusform>
            <numerusform>%n files have paths longer than 512 characters; no shortcuts were created for them.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1

是否现在把所有快捷方式按原来的顺序重新编号为1、2、3……，以便再次添加？</source>
        <extracomment>%1 says why no more shortcuts could be added.</extracomment>
        <translation>%1

Renumber all shortcuts 1, 2, 3… in their present order now, so that more can be added?</translation>
    </message>
    <message>
        <source>请输入要查找的目录</source>
        <translation>Please enter the folder to search.</translation>
    </message>
    <message>
        <source>类别不能为空</source>
        <translation>Please enter a group.</translation>
    </message>
    <message numerus="yes">
        <source>类别名称不能超过%n个字符</source>
        <translation>
            <numerusform>A group name cannot be longer than %n character.</numerusform>
            <numerusform>A group name cannot be longer than %n characters.</numerusform>
        </translation>
    </message>
    <message>
        <source>没有搜索到文件</source>
        <translation>No files were found.</translation>
    </message>
    <message>
        <source>子目录层数</source>
        <translation>Subfolder depth</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>快捷方式库文件已损坏，为免再受破坏，这次运行不再写入它：%1</source>
        <translation>The catalogue file is damaged; to keep it from further harm, Kestrune will not write to it again until it is restarted: %1</translation>
    </message>
    <message>
        <source>快捷方式库文件旁边留有未完成的修改记录，但介质不能写入，无法完成或撤销它；现在显示的是文件中已有的内容，最后一次修改可能不完整：%1</source>
        <translation>An unfinished change was left beside the catalogue file, but the drive cannot be written, so it can be neither completed nor undone; what is shown is what the file holds, and the last change may be incomplete: %1</translation>
    </message>
    <message>
        <source>这次运行不再写入这个文件</source>
        <translation>Kestrune will not write to this file again until it is restarted</translation>
    </message>
    <message>
        <source>快捷方式库中的这些快捷方式或类别已被别处修改。</source>
        <translation>These shortcuts or groups have been changed elsewhere in the catalogue.</translation>
    </message>
    <message>
        <source>%1
详细信息：%2</source>
        <translation>%1
Details: %2</translation>
    </message>
    <message>
        <source>快捷方式库文件已损坏，有些快捷方式读不出来：%1</source>
        <translation>The catalogue file is damaged, and some shortcuts cannot be read: %1</translation>
    </message>
    <message>
        <source>这个文件不是快捷方式库，Kestrune没有改动它：%1</source>
        <translation>This file is not a catalogue; Kestrune has left it as it was: %1</translation>
    </message>
    <message>
        <source>无法打开快捷方式库文件：%1</source>
        <translation>Cannot open the catalogue file: %1</translation>
    </message>
    <message>
        <source>无法建立存放快捷方式库的文件夹：%1</source>
        <translation>Cannot create the folder for the catalogue: %1</translation>
    </message>
    <message>
        <source>快捷方式库是只读的，修改没有保存：%1</source>
        <translation>The catalogue is read-only; the change was not saved: %1</translation>
    </message>
    <message>
        <source>磁盘已满，修改没有保存到快捷方式库：%1</source>
        <translation>The disk is full; the change was not saved to the catalogue: %1</translation>
    </message>
    <message>
        <source>快捷方式库正被另一个程序使用，修改没有保存，请稍后再试：%1</source>
        <translation>Another program is using the catalogue; the change was not saved. Please try again later: %1</translation>
    </message>
    <message>
        <source>快捷方式库不接受这个值（超出范围或过长），修改没有保存：%1</source>
        <translation>The catalogue does not accept this value (out of range or too long); the change was not saved: %1</translation>
    </message>
    <message>
        <source>读写快捷方式库文件时出错：%1</source>
        <translation>Error reading or writing the catalogue file: %1</translation>
    </message>
    <message>
        <source>缺少SQLite数据库驱动，无法打开快捷方式库：%1</source>
        <translation>The SQLite database driver is missing, so the catalogue cannot be opened: %1</translation>
    </message>
    <message>
        <source>快捷方式库已满：快捷方式的编号已用到32767，不能再添加：%1</source>
        <translation>The catalogue is full: shortcut numbers have reached 32767, and no more can be added: %1</translation>
    </message>
    <message>
        <source>快捷方式库由较新版本的Kestrune建立，只能以只读方式打开：%1</source>
        <translation>The catalogue was made by a newer version of Kestrune and can only be opened read-only: %1</translation>
    </message>
    <message>
        <source>快捷方式库是只读的，这次没有做任何修改：%1</source>
        <translation>The catalogue is read-only; nothing was changed: %1</translation>
    </message>
    <message>
        <source>快捷方式库操作失败：%1</source>
        <translation>The catalogue operation failed: %1</translation>
    </message>
    <message>
        <source>类别名称</source>
        <translation>the group name</translation>
    </message>
    <message>
        <source>新的类别名称</source>
        <translation>the new group name</translation>
    </message>
    <message>
        <source>无法把损坏的文件改名为 %1</source>
        <translation>Cannot rename the damaged file to %1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>the name</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>the path</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>the arguments</translation>
    </message>
    <message>
        <source>要查找的文字</source>
        <translation>the text to find</translation>
    </message>
    <message>
        <source>替换为的文字</source>
        <translation>the replacement text</translation>
    </message>
    <message>
        <source>%1的第%2个字符是空字符（%3）</source>
        <translation>character %2 of %1 is a null character (%3)</translation>
    </message>
    <message>
        <source>%1的第%2个字符是不成对的代理项（%3），它不是一个字符</source>
        <translation>character %2 of %1 is an unpaired surrogate (%3), which is not a character</translation>
    </message>
    <message>
        <source>%1，快捷方式库不能保存这样的文字，没有做任何修改。</source>
        <translation>Text the catalogue cannot hold: %1. Nothing was changed.</translation>
    </message>
</context>
<context>
    <name>CatalogueCommands</name>
    <message>
        <source>名称无法用 UTF-8 表示：%1</source>
        <translation>The name cannot be written in UTF-8: %1</translation>
    </message>
    <message>
        <source>不是普通文件（是管道、套接字或设备）：%1</source>
        <translation>Not a regular file (a pipe, socket or device): %1</translation>
    </message>
    <message>
        <source>符号链接形成了循环，找不到目标：%1</source>
        <translation>Symbolic links form a loop, so there is no target: %1</translation>
    </message>
    <message>
        <source>没有权限访问：%1</source>
        <translation>Permission denied: %1</translation>
    </message>
    <message>
        <source>名称太长：%1</source>
        <translation>Name too long: %1</translation>
    </message>
    <message>
        <source>不存在：%1</source>
        <translation>Does not exist: %1</translation>
    </message>
    <message>
        <source>类别名称“%1”超过%2个字符</source>
        <translation>The group name “%1” is longer than %2 characters</translation>
    </message>
    <message>
        <source>类别名称无法用 UTF-8 表示：%1</source>
        <translation>The group name cannot be written in UTF-8: %1</translation>
    </message>
    <message>
        <source>路径太长，快捷方式库放不下：%1</source>
        <translation>The path is too long for the catalogue: %1</translation>
    </message>
    <message>
        <source>已添加到类别“%1”：%2（%3）</source>
        <translation>Added to the group “%1”: %2 (%3)</translation>
    </message>
    <message>
        <source>没有添加任何快捷方式。</source>
        <translation>No shortcut was added.</translation>
    </message>
    <message>
        <source>没有名为“%1”的类别</source>
        <translation>There is no group named “%1”</translation>
    </message>
    <message>
        <source>  %1（%2）  %3</source>
        <translation>  %1 (%2)  %3</translation>
    </message>
    <message>
        <source>没有与“%1”匹配的快捷方式。</source>
        <translation>No shortcut matches “%1”.</translation>
    </message>
    <message>
        <source>没有与“%1”匹配的快捷方式。相近的有：</source>
        <translation>No shortcut matches “%1”. Similar ones:</translation>
    </message>
    <message>
        <source>有多个快捷方式同样匹配“%1”，请写得更具体些：</source>
        <translation>Several shortcuts match “%1” equally well; please be more specific:</translation>
    </message>
    <message>
        <source>已运行：%1（%2）</source>
        <translation>Ran: %1 (%2)</translation>
    </message>
    <message>
        <source>没有失效的快捷方式。</source>
        <translation>There are no broken shortcuts.</translation>
    </message>
    <message numerus="yes">
        <source>%n个快捷方式失效：%1个目标已不存在，%2个所在介质未连接。</source>
        <translation>
            <numerusform>%n broken shortcut (target gone: %1; drive not connected: %2).</numerusform>
            <numerusform>%n broken shortcuts (target gone: %1; drive not connected: %2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已把%1个类别、%n个快捷方式导出到 %2</source>
        <translation>
            <numerusform>Exported %n shortcut to %2 (groups: %1)</numerusform>
            <numerusform>Exported %n shortcuts to %2 (groups: %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>不是快捷方式库的命令</source>
        <translation>Not a catalogue command</translation>
    </message>
</context>
<context>
    <name>CatalogueFile</name>
    <message>
        <source>无法把图片写成PNG</source>
        <translation>Cannot write the picture as PNG</translation>
    </message>
    <message>
        <source>无法导入这个文件：%1。没有写入任何内容。</source>
        <translation>Cannot import this file: %1. Nothing was written.</translation>
    </message>
    <message>
        <source>第%1字节开始的字符串超过%2 MB</source>
        <translation>the string starting at byte %1 is longer than %2 MB</translation>
    </message>
    <message>
        <source>第%1字节处的值嵌套超过%2层</source>
        <translation>the value at byte %1 is nested more than %2 levels deep</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>第%1个类别</source>
        <translation>group %1</translation>
    </message>
    <message>
        <source>第%1个类别“%2”</source>
        <translation>group %1 (“%2”)</translation>
    </message>
    <message>
        <source>第%1个类别的“%2”</source>
        <translation>“%2” of group %1</translation>
    </message>
    <message>
        <source>第%1个类别“%2”的“%3”</source>
        <translation>“%3” of group %1 (“%2”)</translation>
    </message>
    <message>
        <source>第%1个类别的第%2个快捷方式</source>
        <translation>shortcut %2 of group %1</translation>
    </message>
    <message>
        <source>第%1个类别“%2”的第%3个快捷方式</source>
        <translation>shortcut %3 of group %1 (“%2”)</translation>
    </message>
    <message>
        <source>第%1个类别的第%2个快捷方式的“%3”</source>
        <translation>“%3” of shortcut %2 of group %1</translation>
    </message>
    <message>
        <source>第%1个类别“%2”的第%3个快捷方式的“%4”</source>
        <translation>“%4” of shortcut %3 of group %1 (“%2”)</translation>
    </message>
    <message>
        <source>真假值</source>
        <translation>a true/false value</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>text</translation>
    </message>
    <message>
        <source>数组</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>对象</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>缺失</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>%1应为%2，却是%3</source>
        <translation>%1 should be %2 but is %3</translation>
    </message>
    <message>
        <source>%1超过%2个字符</source>
        <translation>%1 is longer than %2 characters</translation>
    </message>
    <message>
        <source>%1，快捷方式库不能保存</source>
        <translation>%1, which the catalogue cannot hold</translation>
    </message>
    <message>
        <source>true或false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>整数</source>
        <translation>an integer</translation>
    </message>
    <message>
        <source>%1应为%2到%3之间的整数</source>
        <translation>%1 should be an integer from %2 to %3</translation>
    </message>
    <message>
        <source>base64编码的PNG图片或null</source>
        <translation>a base64-encoded PNG picture or null</translation>
    </message>
    <message>
        <source>%1不是有效的base64编码</source>
        <translation>%1 is not valid base64</translation>
    </message>
    <message>
        <source>%1不是PNG图片</source>
        <translation>%1 is not a PNG picture</translation>
    </message>
    <message>
        <source>%1太大（%2×%3像素，最大%4×%4）</source>
        <translation>%1 is too large (%2×%3 pixels; at most %4×%4)</translation>
    </message>
    <message>
        <source>%1不是完整的PNG图片</source>
        <translation>%1 is not a complete PNG picture</translation>
    </message>
    <message>
        <source>%1是空的</source>
        <translation>%1 is empty</translation>
    </message>
    <message>
        <source>没有名为“%1”的类别</source>
        <translation>There is no group named “%1”</translation>
    </message>
    <message>
        <source>无法读取文件 %1：%2</source>
        <translation>Cannot read the file %1: %2</translation>
    </message>
    <message>
        <source>无法导入文件 %1：它有%2 MB，超过了%3 MB的上限。</source>
        <translation>Cannot import the file %1: at %2 MB it is over the limit of %3 MB.</translation>
    </message>
    <message>
        <source>无法导入文件 %1：它超过了%2 MB的上限。</source>
        <translation>Cannot import the file %1: it is over the limit of %2 MB.</translation>
    </message>
    <message>
        <source>文件超过%1 MB</source>
        <translation>the file is larger than %1 MB</translation>
    </message>
    <message>
        <source>它不是有效的JSON（第%1字节处：%2）</source>
        <translation>it is not valid JSON (at byte %1: %2)</translation>
    </message>
    <message>
        <source>它不是Kestrune导出的快捷方式库（最外层应为对象）</source>
        <translation>it is not a catalogue exported by Kestrune (the outermost value should be an object)</translation>
    </message>
    <message>
        <source>它不是Kestrune导出的快捷方式库（“format”应为“%1”）</source>
        <translation>it is not a catalogue exported by Kestrune (“format” should be “%1”)</translation>
    </message>
    <message>
        <source>不支持这个版本（“version”为%1，这个Kestrune只读得懂%2）</source>
        <translation>this version is not supported (“version” is %1; this Kestrune reads only %2)</translation>
    </message>
    <message>
        <source>类别超过%1个</source>
        <translation>there are more than %1 groups</translation>
    </message>
    <message>
        <source>快捷方式超过%1个，快捷方式库放不下</source>
        <translation>there are more than %1 shortcuts, more than the catalogue can hold</translation>
    </message>
    <message numerus="yes">
        <source>导入了%n个快捷方式，新建了%1个类别，跳过了%2个已有的快捷方式。</source>
        <translation>
            <numerusform>Imported %n shortcut; new groups: %1; shortcuts already there and skipped: %2.</numerusform>
            <numerusform>Imported %n shortcuts; new groups: %1; shortcuts already there and skipped: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>导入了%n个快捷方式，新建了%1个类别。</source>
        <translation>
            <numerusform>Imported %n shortcut; new groups: %1.</numerusform>
            <numerusform>Imported %n shortcuts; new groups: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>导入了%n个快捷方式，跳过了%1个已有的快捷方式。</source>
        <translation>
            <numerusform>Imported %n shortcut; shortcuts already there and skipped: %1.</numerusform>
            <numerusform>Imported %n shortcuts; shortcuts already there and skipped: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>导入了%n个快捷方式。</source>
        <translation>
            <numerusform>Imported %n shortcut.</numerusform>
            <numerusform>Imported %n shortcuts.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>显示这份说明。</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>显示版本号。</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>显示正在运行的Kestrune窗口；没有在运行时启动它。</source>
        <translation>Show the running Kestrune window; start Kestrune if it is not running.</translation>
    </message>
    <message>
        <source>显示并切换到正在运行的Kestrune窗口；它已是当前窗口时把它收起（到托盘，没有托盘时最小化）；没有在运行时启动它。适合绑定到快捷键。</source>
        <translation>Show and switch to the running Kestrune window; if it is already the active window, put it away (to the tray, or minimised where there is no tray); start Kestrune if it is not running. Made for a keyboard shortcut.</translation>
    </message>
    <message>
        <source>把给出的文件或文件夹添加为快捷方式（同拖放进窗口）。</source>
        <translation>Add the given files or folders as shortcuts (as dropping them on the window does).</translation>
    </message>
    <message>
        <source>--add、--list、--export所针对的类别；--add时不存在则新建。</source>
        <translation>The group that --add, --list and --export work on; --add creates it if it does not exist.</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>group</translation>
    </message>
    <message>
        <source>列出快捷方式：类别、序号、名称、目标、参数、目标是否存在，以制表符分隔（字段中的制表符、换行和反斜杠写作\t、\n、\\）。</source>
        <translation>List the shortcuts: group, number, name, target, arguments and whether the target exists, separated by tabs (tabs, line breaks and backslashes within a field are written as \t, \n and \\). The columns and their values stay in Chinese for scripts.</translation>
    </message>
    <message>
        <source>--list以JSON输出。</source>
        <translation>Make --list write JSON.</translation>
    </message>
    <message>
        <source>运行与查找最匹配的快捷方式（与窗口中边输入边查找相同）；没有匹配，或有几个同样好的匹配时，列出相近的快捷方式，退出码为1。</source>
        <translation>Run the shortcut that best matches the text (as typing to find in the window does); when nothing matches, or several match equally well, list similar shortcuts and exit with code 1.</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>text</translation>
    </message>
    <message>
        <source>列出失效的快捷方式及原因（目标已不存在，或所在介质未连接）；有失效的快捷方式时退出码为1。</source>
        <translation>List the broken shortcuts and why (the target no longer exists, or its drive is not connected); exit with code 1 when there are any.</translation>
    </message>
    <message>
        <source>把快捷方式库（或--group给出的类别）导出为JSON文件；文件为 - 时写到标准输出。</source>
        <translation>Export the catalogue (or the group --group names) to a JSON file; a file of - writes to standard output.</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>file</translation>
    </message>
    <message>
        <source>合并导出的JSON文件：缺少的类别会新建，快捷方式追加在后，完全相同的（类别、目标、参数都相同）跳过。</source>
        <translation>Merge an exported JSON file: missing groups are created, shortcuts are added at the end, and exact duplicates (same group, target and arguments) are skipped.</translation>
    </message>
    <message>
        <source>Kestrune：快速启动目录。不带参数时打开主窗口；同一个快捷方式库已有Kestrune在运行时，显示那个窗口。
--add、--list、--run、--check、--export、--import不需要图形界面；有Kestrune在运行时由它完成并刷新窗口。相对路径相对于当前目录。

退出码：0 成功；1 失败（如正在运行的Kestrune没有回应、没有添加任何快捷方式、--run没有唯一的最佳匹配、--check发现失效的快捷方式、快捷方式库只读或文件有误）；2 命令行有误。</source>
        <translation>Kestrune: a quick-launch catalogue. Without arguments it opens the main window; if Kestrune is already running on the same catalogue, that window is shown.
--add, --list, --run, --check, --export and --import need no graphical display; if Kestrune is running, it carries them out and refreshes its window. Relative paths are relative to the current folder.

Exit codes: 0 success; 1 failure (for example, the running Kestrune did not answer, no shortcut was added, --run found no single best match, --check found broken shortcuts, the catalogue is read-only or a file is faulty); 2 a mistake on the command line.</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>path</translation>
    </message>
    <message>
        <source>--add要添加的文件或文件夹。</source>
        <translation>The files or folders for --add to add.</translation>
    </message>
    <message>
        <source>[路径...]</source>
        <translation>[path...]</translation>
    </message>
    <message>
        <source>一次只能给出一个命令：%1</source>
        <translation>Only one command can be given at a time: %1</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the names of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>--%1只能给出一次</source>
        <translation>--%1 can be given only once</translation>
    </message>
    <message>
        <source>--add需要至少一个文件或文件夹</source>
        <translation>--add needs at least one file or folder</translation>
    </message>
    <message>
        <source>不认识的参数：%1</source>
        <translation>Unknown argument: %1</translation>
    </message>
    <message>
        <source>--group只能与--add、--list或--export一起使用</source>
        <translation>--group works only with --add, --list or --export</translation>
    </message>
    <message>
        <source>--group需要一个类别名称</source>
        <translation>--group needs a group name</translation>
    </message>
    <message>
        <source>--json只能与--list一起使用</source>
        <translation>--json works only with --list</translation>
    </message>
    <message>
        <source>--run需要要查找的文字</source>
        <translation>--run needs the text to find</translation>
    </message>
    <message>
        <source>需要一个文件名</source>
        <translation>A file name is needed</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>另一个Kestrune正在使用这个快捷方式库，等它用完……</source>
        <translation>Another Kestrune is using this catalogue; waiting for it to finish…</translation>
    </message>
    <message>
        <source>另一个Kestrune一直在使用这个快捷方式库，等了%1秒仍未用完。请稍后再试。</source>
        <translation>Another Kestrune has kept using this catalogue and was not done after %1 seconds. Please try again later.</translation>
    </message>
    <message>
        <source>Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。请稍后再试，或者结束那个Kestrune后重新运行这个命令。</source>
        <translation>Kestrune is already using this catalogue, but it did not answer within %1 seconds. Please try again later, or end that Kestrune and run this command again.</translation>
    </message>
    <message>
        <source>Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。</source>
        <translation>Kestrune is already using this catalogue, but it did not answer within %1 seconds.</translation>
    </message>
    <message>
        <source>没有图形界面（DISPLAY和WAYLAND_DISPLAY都没有设置），无法打开窗口。</source>
        <translation>There is no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open.</translation>
    </message>
    <message>
        <source>kestrune: %1
用 kestrune --help 查看可用的参数。</source>
        <translation>kestrune: %1
Run kestrune --help to see the arguments it takes.</translation>
    </message>
    <message>
        <source>Kestrune已经在使用这个快捷方式库，但它在%1秒内没有回应。请稍后再试，或者结束那个Kestrune后重新启动。</source>
        <translation>Kestrune is already using this catalogue, but it did not answer within %1 seconds. Please try again later, or end that Kestrune and start again.</translation>
    </message>
    <message>
        <source>以后的启动和命令无法转交给这个窗口。%1</source>
        <translation>Later starts and commands cannot be handed over to this window. %1</translation>
    </message>
</context>
<context>
    <name>DeadShortcuts</name>
    <message>
        <source>目标已不存在</source>
        <translation>Target no longer exists</translation>
    </message>
    <message>
        <source>所在介质未连接</source>
        <translation>Drive not connected</translation>
    </message>
</context>
<context>
    <name>DeadShortcutsDialog</name>
    <message>
        <source>清理失效的快捷方式</source>
        <translation>Clean Up Broken Shortcuts</translation>
    </message>
    <message>
        <source>勾选的快捷方式将被删除。所在介质未连接的快捷方式默认不删除：插上介质后它们又能使用。</source>
        <translation>The ticked shortcuts will be deleted. Shortcuts on a drive that is not connected are left unticked: they will work again once the drive is plugged in.</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>失效的快捷方式</source>
        <translation>Broken shortcuts</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>这不是有效的桌面启动项文件</source>
        <translation>this is not a valid desktop entry file</translation>
    </message>
    <message>
        <source>这不是应用程序启动项（Type=%1）</source>
        <translation>this is not an application entry (Type=%1)</translation>
    </message>
    <message>
        <source>找不到 TryExec 指定的程序 %1</source>
        <translation>the program %1 named by TryExec cannot be found</translation>
    </message>
    <message>
        <source>启动项中没有 Exec 命令</source>
        <translation>the entry has no Exec command</translation>
    </message>
    <message>
        <source>Exec 命令中有不是 UTF-8 的字节，桌面同样无法启动它</source>
        <translation>the Exec command holds bytes that are not UTF-8, so the desktop cannot start it either</translation>
    </message>
    <message>
        <source>无法解析 Exec 命令 %1</source>
        <translation>the Exec command %1 cannot be parsed</translation>
    </message>
    <message>
        <source>找不到程序 %1</source>
        <translation>the program %1 cannot be found</translation>
    </message>
    <message>
        <source>桌面无法读取这个启动项</source>
        <translation>the desktop cannot read this entry</translation>
    </message>
    <message>
        <source>程序路径  为空</source>
        <translation>the program path is empty</translation>
    </message>
    <message>
        <source>程序路径 %1 含有控制字符（如制表符或换行符）</source>
        <translation>the program path %1 holds a control character (such as a tab or a line break)</translation>
    </message>
    <message>
        <source>程序路径 %1 含有百分号（%）</source>
        <translation>the program path %1 holds a percent sign (%)</translation>
    </message>
    <message>
        <source>程序路径 %1 含有反斜杠（\）</source>
        <translation>the program path %1 holds a backslash (\)</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Environment</name>
    <message>
        <source>无法保存变量 %1：%2</source>
        <translation>Cannot save the variable %1: %2</translation>
    </message>
    <message>
        <source>无法保存 %1：无法建立它所在的文件夹</source>
        <translation>Cannot save %1: its folder cannot be created</translation>
    </message>
    <message>
        <source>变量名无效</source>
        <translation>the name is not a valid variable name</translation>
    </message>
    <message>
        <source>值为空</source>
        <translation>the value is empty</translation>
    </message>
    <message>
        <source>值中含有换行符或其他控制字符</source>
        <translation>the value holds a line break or another control character</translation>
    </message>
    <message>
        <source>无法写入注册表 HKEY_CURRENT_USER\Environment
%1</source>
        <translation>Cannot write to the registry key HKEY_CURRENT_USER\Environment
%1</translation>
    </message>
</context>
<context>
    <name>EnvironmentFile</name>
    <message>
        <source>变量名 %1 无效</source>
        <translation>the variable name %1 is not valid</translation>
    </message>
    <message>
        <source>值为空，登录时会被忽略</source>
        <translation>the value is empty and would be ignored at login</translation>
    </message>
    <message>
        <source>值中不能有换行符或其他控制字符</source>
        <translation>the value cannot hold line breaks or other control characters</translation>
    </message>
</context>
<context>
    <name>FavouritesWindow</name>
    <message>
        <source>常用</source>
        <translation>Most Used</translation>
    </message>
    <message>
        <source>快捷方式存在问题！</source>
        <translation>The shortcut’s target cannot be found.</translation>
    </message>
    <message>
        <source>最常运行的快捷方式</source>
        <translation>Most used shortcuts</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>磁盘空间不足</source>
        <translation>there is not enough disk space</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>文件超出了允许的大小</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>所在的文件系统是只读的</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>there is no permission to write</translation>
    </message>
    <message>
        <source>所在的文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>路径中有一段不是文件夹</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>the device failed to read or write</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>符号链接形成了循环</source>
        <translation>symbolic links form a loop</translation>
    </message>
    <message>
        <source>名称太长</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>文件正在使用中</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>系统错误（%1）</source>
        <translation>system error (%1)</translation>
    </message>
    <message>
        <source>错误代码 %1</source>
        <translation>error code %1</translation>
    </message>
    <message>
        <source>设备未就绪</source>
        <translation>the device is not ready</translation>
    </message>
</context>
<context>
    <name>FindAsYouType</name>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>FolderReviewDialog</name>
    <message>
        <source>不能删除：%1</source>
        <translation>Cannot be deleted: %1</translation>
    </message>
    <message>
        <source>目录不存在</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>选择要删除的目录</source>
        <translation>Choose the Folders to Delete</translation>
    </message>
    <message>
        <source>按“确定”后，选中的快捷方式从快捷方式库中删除；勾选的目录连同其中的所有文件移到回收站，没有勾选的目录保留。按“取消”则什么也不删除。</source>
        <translation>OK deletes the selected shortcuts from the catalogue and moves the ticked folders, with all their files, to the trash; unticked folders are kept. Cancel deletes nothing.</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Between the names of shortcuts that live in one folder.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>应用程序目录</source>
        <translation>Application folders</translation>
    </message>
</context>
<context>
    <name>Glib</name>
    <message>
        <source>无法载入 GIO 库（libgio-2.0.so.0）：%1</source>
        <translation>Cannot load the GIO library (libgio-2.0.so.0): %1</translation>
    </message>
    <message>
        <source>GIO 库（libgio-2.0.so.0）缺少函数 %1，版本可能太旧</source>
        <translation>The GIO library (libgio-2.0.so.0) lacks the function %1; it may be too old</translation>
    </message>
</context>
<context>
    <name>GroupNameDialog</name>
    <message>
        <source>快速启动分类</source>
        <translation>Group Name</translation>
    </message>
    <message>
        <source>请输入</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>分类名称：</source>
        <translation>Group name:</translation>
    </message>
    <message>
        <source>请输入类别名称</source>
        <translation>Please enter a group name.</translation>
    </message>
    <message numerus="yes">
        <source>类别名称不能超过%n个字符</source>
        <translation>
            <numerusform>A group name cannot be longer than %n character.</numerusform>
            <numerusform>A group name cannot be longer than %n characters.</numerusform>
        </translation>
    </message>
    <message>
        <source>存在同名类别</source>
        <translation>A group of that name already exists.</translation>
    </message>
</context>
<context>
    <name>GroupOrderDialog</name>
    <message>
        <source>重排序</source>
        <translation>Reorder Groups</translation>
    </message>
    <message>
        <source>向上</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>向下</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Groups</translation>
    </message>
</context>
<context>
    <name>GroupTabBar</name>
    <message>
        <source>%1（Alt+%2）</source>
        <translation>%1 (Alt+%2)</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>无法写入 %1：值中不能有换行符</source>
        <translation>Cannot write %1: a value cannot hold a line break</translation>
    </message>
    <message>
        <source>无法写入 %1：这个 UTF-16 文件中有无法识别的内容，改写会丢失它</source>
        <translation>Cannot write %1: this UTF-16 file holds content that cannot be read, and rewriting the file would lose it</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>程序启动后立即因信号 %1 而终止</source>
        <translation>the program was ended by signal %1 as soon as it started</translation>
    </message>
    <message>
        <source>程序未能运行（退出码 %1）</source>
        <translation>the program failed to run (exit code %1)</translation>
    </message>
    <message>
        <source>无法启动 %1：%2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
    <message>
        <source>无法启动 %1：它要在终端中运行，但找不到终端程序（如 gnome-terminal、konsole 或 xterm）</source>
        <translation>Cannot start %1: it runs in a terminal, but no terminal program (such as gnome-terminal, konsole or xterm) can be found</translation>
    </message>
    <message>
        <source>无法启动 %1
%2</source>
        <translation>Cannot start %1
%2</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>无法打开 %1
%2</source>
        <translation>Cannot open %1
%2</translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>无法打开 %1：目标不存在</source>
        <translation>Cannot open %1: the target does not exist</translation>
    </message>
    <message>
        <source>无法打开 %1：它不是普通文件，而是管道、设备或套接字</source>
        <translation>Cannot open %1: it is not a regular file but a pipe, device or socket</translation>
    </message>
    <message>
        <source>无法启动 %1</source>
        <translation>Cannot start %1</translation>
    </message>
    <message>
        <source>无法打开 %1：文件夹不存在</source>
        <translation>Cannot open %1: the folder does not exist</translation>
    </message>
</context>
<context>
    <name>LocalChannel</name>
    <message>
        <source>无法使用本机通道的文件夹（%1）：%2</source>
        <translation>Cannot use the folder of the local channel (%1): %2</translation>
    </message>
    <message>
        <source>本机通道的文件夹所在之处不是文件夹（可能是另一个用户放的），Kestrune不会使用它：%1</source>
        <translation>Where the local channel&apos;s folder should be there is something else (perhaps put there by another user); Kestrune will not use it: %1</translation>
    </message>
    <message>
        <source>本机通道的文件夹属于另一个用户（uid %1），Kestrune不会使用它：%2</source>
        <translation>The local channel&apos;s folder belongs to another user (uid %1); Kestrune will not use it: %2</translation>
    </message>
    <message>
        <source>本机通道的文件夹允许其他用户进入（权限为 %1，应为 700），Kestrune不会使用它：%2</source>
        <translation>The local channel&apos;s folder lets other users in (its permissions are %1 and should be 700); Kestrune will not use it: %2</translation>
    </message>
    <message>
        <source>无法建立本机通道的文件夹（%1）：%2</source>
        <translation>Cannot create the folder of the local channel (%1): %2</translation>
    </message>
    <message>
        <source>无法建立本机通道（%1）：%2</source>
        <translation>Cannot set up the local channel (%1): %2</translation>
    </message>
    <message>
        <source>路径太长</source>
        <translation>the path is too long</translation>
    </message>
    <message>
        <source>本机通道的位置上已有另一个用户（uid %1）的文件，Kestrune不会使用它：%2</source>
        <translation>A file of another user (uid %1) is where the local channel should be; Kestrune will not use it: %2</translation>
    </message>
    <message>
        <source>无法确定当前用户：%1</source>
        <translation>Cannot tell who the current user is: %1</translation>
    </message>
    <message>
        <source>本机通道的名字已被另一个程序占用，Kestrune不会使用它：%1</source>
        <translation>Another program has taken the name of the local channel, so Kestrune does not use it: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>主工具栏</source>
        <translation>Main Toolbar</translation>
    </message>
    <message>
        <source>查找：名称、拼音或首字母，Esc 返回</source>
        <translation>Find: name, pinyin or initials (Esc to go back)</translation>
    </message>
    <message>
        <source>拖动图标到标签页可以改变所属分类</source>
        <translation>Drag an icon onto a tab to move it to that group</translation>
    </message>
    <message>
        <source>快捷方式工具栏</source>
        <translation>Shortcut Toolbar</translation>
    </message>
    <message>
        <source>显示失效快捷方式</source>
        <translation>Show Broken Shortcuts</translation>
    </message>
    <message>
        <source>桌面的应用程序菜单中没有找到程序。</source>
        <translation>No programs were found in the desktop’s applications menu.</translation>
    </message>
    <message numerus="yes">
        <source>从应用菜单导入 %n 个快捷方式</source>
        <translation>
            <numerusform>Import %n Shortcut from the Applications Menu</numerusform>
            <numerusform>Import %n Shortcuts from the Applications Menu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已建立 %n 个快捷方式，新建了 %1。</source>
        <extracomment>%1 is the count of new groups, such as &quot;2 new groups&quot;.</extracomment>
        <translation>
            <numerusform>Created %n shortcut and %1.</numerusform>
            <numerusform>Created %n shortcuts and %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个类别</source>
        <comment>new groups</comment>
        <translation>
            <numerusform>%n new group</numerusform>
            <numerusform>%n new groups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已建立 %n 个快捷方式。</source>
        <translation>
            <numerusform>Created %n shortcut.</numerusform>
            <numerusform>Created %n shortcuts.</numerusform>
        </translation>
    </message>
    <message>
        <source>还没有任何类别和快捷方式。
可以从桌面的应用程序菜单导入已安装的程序，也可以新建一个类别，再把程序或文件拖到这里。</source>
        <translation>There are no groups or shortcuts yet.
You can import the installed programs from the desktop’s applications menu, or create a group and drag programs or files here.</translation>
    </message>
    <message>
        <source>只导出当前类别“%1”吗？

选“否”导出全部类别。</source>
        <translation>Export only the current group, “%1”?

Choose No to export all groups.</translation>
    </message>
    <message numerus="yes">
        <source>已把%n个快捷方式导出到 %1</source>
        <translation>
            <numerusform>Exported %n shortcut to %1</numerusform>
            <numerusform>Exported %n shortcuts to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>导入 %n 个快捷方式</source>
        <translation>
            <numerusform>Import %n Shortcut</numerusform>
            <numerusform>Import %n Shortcuts</numerusform>
        </translation>
    </message>
    <message>
        <source>%1

是否现在把所有快捷方式按原来的顺序重新编号为1、2、3……，以便再次添加？</source>
        <extracomment>%1 says why no shortcut can be added.</extracomment>
        <translation>%1

Renumber all shortcuts 1, 2, 3… in their present order now, so that more can be added?</translation>
    </message>
    <message>
        <source>快捷方式库文件已损坏：%1
这次运行中Kestrune不会再写入这个文件。

是否抢救？还能读出的快捷方式和类别会复制到一个新的快捷方式库中，损坏的文件改名后保留在原处。</source>
        <translation>The catalogue file is damaged: %1
Kestrune will not write to this file again until it is restarted.

Salvage it? The shortcuts and groups that can still be read will be copied into a new catalogue, and the damaged file will be renamed and kept where it is.</translation>
    </message>
    <message numerus="yes">
        <source>抢救完成：保存了%n个快捷方式和%1。
损坏的文件保留为：%2</source>
        <extracomment>%1 is the count of groups saved, such as &quot;2 groups&quot;; %2 is a file.</extracomment>
        <translation>
            <numerusform>Salvage complete: %n shortcut and %1 saved.
The damaged file was kept as: %2</numerusform>
            <numerusform>Salvage complete: %n shortcuts and %1 saved.
The damaged file was kept as: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个类别</source>
        <comment>groups saved</comment>
        <translation>
            <numerusform>%n group</numerusform>
            <numerusform>%n groups</numerusform>
        </translation>
    </message>
    <message>
        <source>快捷方式库只读</source>
        <translation>Read-only catalogue</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>新建类别</source>
        <translation>New Group</translation>
    </message>
    <message>
        <source>新建分类</source>
        <translation>Create a new group</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename Group</translation>
    </message>
    <message>
        <source>重命名类别</source>
        <translation>Rename the current group</translation>
    </message>
    <message>
        <source>删除类别</source>
        <translation>Delete Group</translation>
    </message>
    <message>
        <source>删除当前选择分类</source>
        <translation>Delete the current group</translation>
    </message>
    <message>
        <source>重排序</source>
        <translation>Reorder Groups</translation>
    </message>
    <message>
        <source>调整类别的先后顺序</source>
        <translation>Change the order of the groups</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Scan Folder</translation>
    </message>
    <message>
        <source>从应用菜单导入</source>
        <translation>Import from Applications Menu</translation>
    </message>
    <message>
        <source>从桌面的应用程序菜单中选择程序，批量建立快捷方式</source>
        <translation>Choose programs from the desktop’s applications menu and create shortcuts for them all at once</translation>
    </message>
    <message>
        <source>清理</source>
        <translation>Clean Up</translation>
    </message>
    <message>
        <source>常用</source>
        <translation>Most Used</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Startup List</translation>
    </message>
    <message>
        <source>Kestrune启动时打开的快捷方式</source>
        <translation>The shortcuts that open when Kestrune starts</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About Kestrune</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>运行选中的快捷方式</source>
        <translation>Run the selected shortcuts</translation>
    </message>
    <message>
        <source>打开文件夹</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>打开快捷方式的目标所在的文件夹</source>
        <translation>Open the folder that holds the shortcut’s target</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New Shortcut</translation>
    </message>
    <message>
        <source>新建快捷方式</source>
        <translation>Create a new shortcut</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Edit Shortcut</translation>
    </message>
    <message>
        <source>修改快捷方式</source>
        <translation>Edit the shortcut</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除快捷方式，可以多选</source>
        <translation>Delete the selected shortcuts (you can select several)</translation>
    </message>
    <message>
        <source>物理删除</source>
        <translation>Delete with Folder</translation>
    </message>
    <message>
        <source>查找快捷方式</source>
        <translation>Find Shortcut</translation>
    </message>
    <message>
        <source>按名称、拼音或首字母查找所有类别中的快捷方式</source>
        <translation>Find a shortcut in any group by its name, its pinyin or its initials</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>刷新当前选择的分类</source>
        <translation>Refresh the current group</translation>
    </message>
    <message>
        <source>替代</source>
        <translation>Replace in Paths</translation>
    </message>
    <message>
        <source>替换文件名中的字符串</source>
        <translation>Replace text in the shortcuts’ paths</translation>
    </message>
    <message>
        <source>刷新图标缓存</source>
        <translation>Refresh Icons</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>选中当前列表中的所有快捷方式</source>
        <translation>Select every shortcut in the list</translation>
    </message>
    <message>
        <source>导出...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>把当前类别或全部类别导出为JSON文件</source>
        <translation>Export the current group or all groups to a JSON file</translation>
    </message>
    <message>
        <source>导入...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>合并导出的JSON文件中的类别和快捷方式</source>
        <translation>Add the groups and shortcuts from an exported JSON file</translation>
    </message>
    <message>
        <source>上一个类别</source>
        <translation>Previous Group</translation>
    </message>
    <message>
        <source>下一个类别</source>
        <translation>Next Group</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>列表中也显示目标已不存在的快捷方式</source>
        <translation>Also list the shortcuts whose targets no longer exist</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <extracomment>A tooltip and the key of its command.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>撤销%1</source>
        <extracomment>%1 names what would be taken back, such as &quot;Delete 3 shortcuts&quot;.</extracomment>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>重做%1</source>
        <extracomment>%1 names what would be done again.</extracomment>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>快捷方式存在问题！（%1）</source>
        <extracomment>%1 is the name of the shortcut.</extracomment>
        <translation>The target of “%1” cannot be found.</translation>
    </message>
    <message>
        <source>新建类别“%1”</source>
        <translation>New Group “%1”</translation>
    </message>
    <message>
        <source>把类别“%1”改名为“%2”</source>
        <translation>Rename Group “%1” to “%2”</translation>
    </message>
    <message>
        <source>确定要删除分类[%1]</source>
        <translation>Delete the group “%1”?</translation>
    </message>
    <message>
        <source>删除类别“%1”</source>
        <translation>Delete Group “%1”</translation>
    </message>
    <message>
        <source>重排类别</source>
        <translation>Reorder Groups</translation>
    </message>
    <message>
        <source>请先建立快速启动类别</source>
        <translation>Please create a group first.</translation>
    </message>
    <message>
        <source>新建快捷方式“%1”</source>
        <translation>New Shortcut “%1”</translation>
    </message>
    <message>
        <source>快捷方式“%1”已经不在快捷方式库中，修改没有保存。</source>
        <translation>The shortcut “%1” is no longer in the catalogue; your changes were not saved.</translation>
    </message>
    <message>
        <source>修改快捷方式“%1”</source>
        <translation>Edit Shortcut “%1”</translation>
    </message>
    <message numerus="yes">
        <source>删除 %n 个快捷方式</source>
        <translation>
            <numerusform>Delete %n Shortcut</numerusform>
            <numerusform>Delete %n Shortcuts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>物理删除 %n 个快捷方式（删除的目录在回收站中）</source>
        <translation>
            <numerusform>Delete %n Shortcut with Folder (folder moved to the trash)</numerusform>
            <numerusform>Delete %n Shortcuts with Folders (folders moved to the trash)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>物理删除 %n 个快捷方式</source>
        <translation>
            <numerusform>Delete %n Shortcut with Folder</numerusform>
            <numerusform>Delete %n Shortcuts with Folders</numerusform>
        </translation>
    </message>
    <message>
        <source>%1：%2</source>
        <extracomment>A folder that stayed where it was, and the desktop&apos;s reason.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>确定要删除所有失效的快捷方式么？</source>
        <translation>Delete all broken shortcuts?</translation>
    </message>
    <message>
        <source>没有失效的快捷方式。</source>
        <translation>There are no broken shortcuts.</translation>
    </message>
    <message numerus="yes">
        <source>清理 %n 个失效的快捷方式</source>
        <translation>
            <numerusform>Clean Up %n Broken Shortcut</numerusform>
            <numerusform>Clean Up %n Broken Shortcuts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>批量建立 %n 个快捷方式</source>
        <translation>
            <numerusform>Add %n Shortcut from Folder</numerusform>
            <numerusform>Add %n Shortcuts from Folder</numerusform>
        </translation>
    </message>
    <message>
        <source>替换路径中的文字</source>
        <translation>Replace Text in Paths</translation>
    </message>
    <message>
        <source>没有随Kestrune开启的程序。</source>
        <translation>No shortcuts are set to open when Kestrune starts.</translation>
    </message>
    <message>
        <source>取消快捷方式的启动时打开</source>
        <translation>Remove Shortcuts from Startup List</translation>
    </message>
    <message numerus="yes">
        <source>把 %n 个快捷方式移到类别“%1”</source>
        <translation>
            <numerusform>Move %n Shortcut to Group “%1”</numerusform>
            <numerusform>Move %n Shortcuts to Group “%1”</numerusform>
        </translation>
    </message>
    <message>
        <source>交换“%1”和“%2”</source>
        <translation>Swap “%1” and “%2”</translation>
    </message>
    <message>
        <source>可能上次操作存在错误，已自动纠正，请重试</source>
        <translation>An earlier operation may have gone wrong. This has been corrected; please try again.</translation>
    </message>
    <message numerus="yes">
        <source>拖入 %n 个快捷方式</source>
        <translation>
            <numerusform>Add %n Dropped Shortcut</numerusform>
            <numerusform>Add %n Dropped Shortcuts</numerusform>
        </translation>
    </message>
    <message>
        <source>正在载入数据...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>类别：%1    %2</source>
        <extracomment>The group and the target of the shortcut found.</extracomment>
        <translation>Group: %1    %2</translation>
    </message>
    <message>
        <source>无法撤销“%1”：其中的快捷方式或类别已被别处修改（例如另一个Kestrune命令），快捷方式库没有改变。</source>
        <translation>Cannot undo “%1”: its shortcuts or groups have been changed elsewhere (by another Kestrune command, for example). The catalogue is unchanged.</translation>
    </message>
    <message>
        <source>无法重做“%1”：其中的快捷方式或类别已被别处修改（例如另一个Kestrune命令），快捷方式库没有改变。</source>
        <translation>Cannot redo “%1”: its shortcuts or groups have been changed elsewhere (by another Kestrune command, for example). The catalogue is unchanged.</translation>
    </message>
    <message>
        <source>显示失效快捷方式</source>
        <comment>check box</comment>
        <translation>Show broken shortcuts</translation>
    </message>
    <message numerus="yes">
        <source>已选中 %1 个，共 %n 个快捷方式</source>
        <translation>
            <numerusform>%1 of %n shortcut selected</numerusform>
            <numerusform>%1 of %n shortcuts selected</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个快捷方式</source>
        <translation>
            <numerusform>%n shortcut</numerusform>
            <numerusform>%n shortcuts</numerusform>
        </translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>搜索指定目录下的可执行文件，批量建立快捷方式</source>
        <translation>Search a folder for programs and create shortcuts for them all at once</translation>
    </message>
    <message>
        <source>清理失效的快捷方式</source>
        <translation>Clean up broken shortcuts</translation>
    </message>
    <message>
        <source>最常运行的10个快捷方式</source>
        <translation>The 10 shortcuts run most often</translation>
    </message>
    <message>
        <source>删除快捷方式，并且删除应用程序所在目录下所有文件
慎用该功能</source>
        <translation>Delete the shortcut and every file in the program’s folder
Use with care</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>把选中的快捷方式向前移动一位</source>
        <translation>Move the selected shortcuts one place earlier</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>把选中的快捷方式向后移动一位</source>
        <translation>Move the selected shortcuts one place later</translation>
    </message>
    <message>
        <source>快捷方式存在问题！
“%1”的目标不存在：
%2</source>
        <extracomment>%1 is the shortcut&apos;s name, %2 the target that is not there.</extracomment>
        <translation>This shortcut is broken.
The target of “%1” does not exist:
%2</translation>
    </message>
    <message>
        <source>修改...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>删除这个快捷方式</source>
        <translation>Delete This Shortcut</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message numerus="yes">
        <source>确定要同时运行选中的 %n 个快捷方式吗？</source>
        <translation>
            <numerusform>Run the %n selected shortcut?</numerusform>
            <numerusform>Run all %n selected shortcuts at once?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>确定要删除分类[%1]
类别中的 %n 个快捷方式也会一起删除。</source>
        <extracomment>The first line is the question as it always was; the second says what goes with the group.</extracomment>
        <translation>
            <numerusform>Delete the group “%1”?
Its %n shortcut will be deleted with it.</numerusform>
            <numerusform>Delete the group “%1”?
Its %n shortcuts will be deleted with it.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> 确定删除选中的快速启动项目？
将删除 %n 个快捷方式。</source>
        <translation>
            <numerusform>Delete the selected shortcut?
%n shortcut will be deleted.</numerusform>
            <numerusform>Delete the selected shortcuts?
%n shortcuts will be deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！
将删除 %n 个快捷方式。</source>
        <translation>
            <numerusform>Delete the selected shortcut with its folder? This deletes every file in the program’s folder!
%n shortcut will be deleted.</numerusform>
            <numerusform>Delete the selected shortcuts with their folders? This deletes every file in the programs’ folders!
%n shortcuts will be deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>清理快捷方式结束。
已删除 %n 个。</source>
        <translation>
            <numerusform>Clean-up finished.
%n shortcut was deleted.</numerusform>
            <numerusform>Clean-up finished.
%n shortcuts were deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>已刷新所有快捷方式的图标</source>
        <translation>The icons of all shortcuts were refreshed</translation>
    </message>
    <message numerus="yes">
        <source>已建立 %n 个快捷方式</source>
        <translation>
            <numerusform>Created %n shortcut</numerusform>
            <numerusform>Created %n shortcuts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已替换 %n 个快捷方式的路径</source>
        <translation>
            <numerusform>Replaced text in the path of %n shortcut</numerusform>
            <numerusform>Replaced text in the paths of %n shortcuts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已把 %n 个快捷方式移到类别“%1”</source>
        <translation>
            <numerusform>Moved %n shortcut to the group “%1”</numerusform>
            <numerusform>Moved %n shortcuts to the group “%1”</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>把 %n 个快捷方式移到“%1”之前</source>
        <translation>
            <numerusform>Move %n Shortcut before “%1”</numerusform>
            <numerusform>Move %n Shortcuts before “%1”</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>上移 %n 个快捷方式</source>
        <translation>
            <numerusform>Move %n Shortcut Up</numerusform>
            <numerusform>Move %n Shortcuts Up</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>下移 %n 个快捷方式</source>
        <translation>
            <numerusform>Move %n Shortcut Down</numerusform>
            <numerusform>Move %n Shortcuts Down</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>还没有类别：新建了类别“%1”，拖入的 %n 个快捷方式在其中。</source>
        <translation>
            <numerusform>There were no groups yet, so the group “%1” was created for the %n dropped shortcut.</numerusform>
            <numerusform>There were no groups yet, so the group “%1” was created for the %n dropped shortcuts.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已把 %n 个快捷方式添加到类别“%1”</source>
        <translation>
            <numerusform>Added %n shortcut to the group “%1”</numerusform>
            <numerusform>Added %n shortcuts to the group “%1”</numerusform>
        </translation>
    </message>
    <message>
        <source>没有匹配的快捷方式</source>
        <translation>No matching shortcuts</translation>
    </message>
    <message>
        <source>这个类别还没有快捷方式。
把程序、文档或文件夹拖到这里，或者按 %1 新建。</source>
        <translation>This group has no shortcuts yet.
Drag programs, documents or folders here, or press %1 to create one.</translation>
    </message>
    <message>
        <source>快捷方式已删除。下面的目录没有移到回收站，仍在原处：
%1</source>
        <translation>The shortcuts were deleted. These folders were not moved to the trash and are still where they were:
%1</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>载入进度</source>
        <translation>Loading progress</translation>
    </message>
    <message>
        <source>查找程序，批量建立快捷方式</source>
        <translation>Scan a folder and create shortcuts for what it finds</translation>
    </message>
    <message>
        <source>常用快捷方式</source>
        <translation>Most Used: the shortcuts run most often</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>登录时运行</source>
        <translation>Run at login</translation>
    </message>
    <message>
        <source>启动时最小化到系统托盘</source>
        <translation>Start minimised to the system tray</translation>
    </message>
    <message>
        <source>界面语言：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>界面语言在下次启动Kestrune时生效。</source>
        <translation>A change of language takes effect the next time Kestrune starts.</translation>
    </message>
    <message>
        <source>移动介质</source>
        <translation>Removable media</translation>
    </message>
    <message>
        <source>启动时自动纠正%removedrive%值</source>
        <translation>Correct %removedrive% automatically at startup</translation>
    </message>
    <message>
        <source>驱动器%1已不可用，请重新选择</source>
        <translation>The drive %1 is no longer available. Please choose another drive.</translation>
    </message>
    <message>
        <source>无法保存%removedrive%的新值：%1</source>
        <translation>Could not save the new value of %removedrive%: %1</translation>
    </message>
    <message>
        <source>无法保存%removedrive%的新值：%1
%2</source>
        <extracomment>%1 is a drive, %2 says why it could not be saved.</extracomment>
        <translation>Could not save the new value of %removedrive%: %1
%2</translation>
    </message>
    <message>
        <source>Windows启动时运行</source>
        <translation>Run when Windows starts</translation>
    </message>
    <message>
        <source>这个桌面没有系统托盘：最小化的窗口留在任务栏中。</source>
        <translation>This desktop has no system tray: a minimised window stays in the task bar.</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>无法写出结果：%1</source>
        <translation>Cannot write the result: %1</translation>
    </message>
</context>
<context>
    <name>ReplacePathsDialog</name>
    <message>
        <source>替代</source>
        <translation>Replace in Paths</translation>
    </message>
    <message>
        <source>寻找：</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>替换：</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>寻找的字符串不能为空</source>
        <translation>Please enter the text to find.</translation>
    </message>
    <message numerus="yes">
        <source>替换后路径将超过%n个字符，没有替换任何路径：
%1</source>
        <extracomment>%1 is a path that would grow too long.</extracomment>
        <translation>
            <numerusform>After the replacement this path would be longer than %n character, so no paths were changed:
%1</numerusform>
            <numerusform>After the replacement this path would be longer than %n characters, so no paths were changed:
%1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>无法保存 %1：它不是普通文件，而是设备、管道或套接字</source>
        <translation>Cannot save %1: it is not a regular file but a device, pipe or socket</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
    <message>
        <source>无法保存 %1：同名的文件夹已经存在</source>
        <translation>Cannot save %1: a folder of that name exists</translation>
    </message>
    <message>
        <source>无法保存 %1：它不是普通文件，而是设备</source>
        <translation>Cannot save %1: it is a device, not an ordinary file</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>%1 不是绝对路径，未删除</source>
        <translation>%1 is not an absolute path and was not deleted</translation>
    </message>
    <message>
        <source>%1 不存在</source>
        <translation>%1 does not exist</translation>
    </message>
    <message>
        <source>%1 %2，不能删除</source>
        <translation>%1 cannot be deleted: %2</translation>
    </message>
    <message>
        <source>不是绝对路径，不知道指的是哪里</source>
        <translation>it is not an absolute path, so where it points is unknown</translation>
    </message>
    <message>
        <source>是根目录或根目录下的一级目录</source>
        <translation>it is the root folder or a folder directly under it</translation>
    </message>
    <message>
        <source>是系统目录</source>
        <translation>it is a system folder</translation>
    </message>
    <message>
        <source>是用户主目录或桌面需要的用户文件夹，或者包含这样的文件夹</source>
        <translation>it is the home folder or a user folder the desktop needs, or holds one</translation>
    </message>
    <message>
        <source>是挂载点，或者包含挂载点</source>
        <translation>it is a mount point, or holds one</translation>
    </message>
    <message>
        <source>包含Kestrune的快捷方式库</source>
        <translation>it holds Kestrune&apos;s catalogue</translation>
    </message>
</context>
<context>
    <name>ShortcutEditor</name>
    <message>
        <source>快速启动</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>参数：</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimised</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximised</translation>
    </message>
    <message>
        <source>窗口：</source>
        <translation>Window:</translation>
    </message>
    <message>
        <source>Kestrune启动时打开</source>
        <translation>Open when Kestrune starts</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>分类：</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>地址：</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>属性：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>新建快速启动项目</source>
        <translation>New Shortcut</translation>
    </message>
    <message>
        <source>修改快速启动项目</source>
        <translation>Edit Shortcut</translation>
    </message>
    <message>
        <source>请先建立快速启动类别</source>
        <translation>Please create a group first.</translation>
    </message>
    <message>
        <source>快速启动名称不能为空</source>
        <translation>Please enter a name.</translation>
    </message>
    <message>
        <source>程序不能为空</source>
        <translation>Please enter a target.</translation>
    </message>
    <message numerus="yes">
        <source>名称不能超过%n个字符</source>
        <translation>
            <numerusform>The name cannot be longer than %n character.</numerusform>
            <numerusform>The name cannot be longer than %n characters.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>地址不能超过%n个字符</source>
        <translation>
            <numerusform>The target cannot be longer than %n character.</numerusform>
            <numerusform>The target cannot be longer than %n characters.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>参数不能超过%n个字符</source>
        <translation>
            <numerusform>The arguments cannot be longer than %n character.</numerusform>
            <numerusform>The arguments cannot be longer than %n characters.</numerusform>
        </translation>
    </message>
    <message>
        <source>这个地址是文件夹，而这个快捷方式是文件。</source>
        <translation>This target is a folder, but the shortcut is for a file.</translation>
    </message>
    <message>
        <source>这个地址是文件，而这个快捷方式是文件夹。</source>
        <translation>This target is a file, but the shortcut is for a folder.</translation>
    </message>
    <message>
        <source>这个地址是文件夹，属性已改为“文件夹”。</source>
        <translation>This target is a folder, so the type was changed to “Folder”.</translation>
    </message>
    <message>
        <source>这个地址是文件，属性已改为“文件”。</source>
        <translation>This target is a file, so the type was changed to “File”.</translation>
    </message>
    <message>
        <source>“%1”是一个文件夹，不是文件。</source>
        <translation>“%1” is a folder, not a file.</translation>
    </message>
    <message>
        <source>“%1”是一个文件，不是文件夹。</source>
        <translation>“%1” is a file, not a folder.</translation>
    </message>
    <message>
        <source>请把属性改为“文件夹”。</source>
        <translation>Please set the type to “Folder”.</translation>
    </message>
    <message>
        <source>请把属性改为“文件”。</source>
        <translation>Please set the type to “File”.</translation>
    </message>
    <message>
        <source>已有快捷方式的属性不能更改，请为它新建一个快捷方式。</source>
        <translation>The type of an existing shortcut cannot be changed; please create a new shortcut for this target.</translation>
    </message>
    <message>
        <source>分类</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>ShortcutModel</name>
    <message>
        <source>%1
%2
类别：%3</source>
        <extracomment>A shortcut&apos;s name, target and group.</extracomment>
        <translation>%1
%2
Group: %3</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>本机通道属于另一个用户，Kestrune不会向它发送任何内容：%1</source>
        <translation>The local channel belongs to another user; Kestrune will send it nothing: %1</translation>
    </message>
    <message>
        <source>无法识别的请求</source>
        <translation>unrecognised request</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>无法将 %1 移到回收站
%2</source>
        <translation>Cannot move %1 to the trash
%2</translation>
    </message>
    <message>
        <source>资源管理器的错误代码 0x%1</source>
        <translation>Explorer error code 0x%1</translation>
    </message>
    <message>
        <source>它不存在</source>
        <translation>it does not exist</translation>
    </message>
    <message>
        <source>这是驱动器的根目录、系统文件夹或用户的文件夹，不能删除</source>
        <translation>it is the root of a drive, a system folder or a folder of the user, which must not be deleted</translation>
    </message>
    <message>
        <source>删除已取消</source>
        <translation>the deletion was cancelled</translation>
    </message>
    <message>
        <source>有文件正在使用，未能全部移走</source>
        <translation>some of its files are in use and could not be moved</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>窗口</source>
        <translation>Window Size</translation>
    </message>
</context>
<context>
    <name>WindowRequests</name>
    <message>
        <source>未知的请求：%1</source>
        <translation>Unknown request: %1</translation>
    </message>
</context>
</TS>
