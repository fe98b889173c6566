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
        <translation>Shortcuts will be created for the ticked programs, grouped by category. Programs already in the catalogue are not ticked.</translation>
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
            <numerusform>%n program, %1 ticked</numerusform>
            <numerusform>%n programs, %1 ticked</numerusform>
        </translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>Applications</translation>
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
        <translation>Invert Ticks</translation>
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
    <name>BatchCreateDialog</name>
    <message>
        <source>查找</source>
        <translation>Find Programs</translation>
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
        <translation>Include subfolders, levels:</translation>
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
        <translation>The files found were added to the group “%1”.</translation>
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
    <name>DeadShortcutsDialog</name>
    <message>
        <source>清理失效的快捷方式</source>
        <translation>Clean Up Broken Shortcuts</translation>
    </message>
    <message>
        <source>勾选的快捷方式将被删除。所在介质未连接的快捷方式默认不删除：插上介质后它们又能使用。</source>
        <translation>The ticked shortcuts will be deleted. Shortcuts on a medium that is not connected are not ticked: they work again once the medium is plugged in.</translation>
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
        <translation>Invalid shortcuts</translation>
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
    <name>FavouritesWindow</name>
    <message>
        <source>常用</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>快捷方式存在问题！</source>
        <translation>The shortcut’s target cannot be found.</translation>
    </message>
    <message>
        <source>最常运行的快捷方式</source>
        <translation>Most run shortcuts</translation>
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
        <translation>OK deletes the selected shortcuts from the catalogue and moves the ticked folders, with all their files, to the trash; folders that are not ticked stay. Cancel deletes nothing.</translation>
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
    <name>GroupNameDialog</name>
    <message>
        <source>快速启动分类</source>
        <translation>Group</translation>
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
Kestrune will not write to it again while it runs.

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
        <translation>Find Programs</translation>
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
        <translation>Favourites</translation>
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
        <translation>Edit</translation>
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
        <translation>Add the groups and shortcuts of an exported JSON file</translation>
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
            <numerusform>Delete %n Shortcut with Folder (the folder is in the trash)</numerusform>
            <numerusform>Delete %n Shortcuts with Folders (the folders are in the trash)</numerusform>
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
            <numerusform>Add %n Found Program</numerusform>
            <numerusform>Add %n Found Programs</numerusform>
        </translation>
    </message>
    <message>
        <source>替换路径中的文字</source>
        <translation>Replace Text in Paths</translation>
    </message>
    <message>
        <source>没有随Kestrune开启的程序。</source>
        <translation>No shortcuts open when Kestrune starts.</translation>
    </message>
    <message>
        <source>取消快捷方式的启动时打开</source>
        <translation>Stop Opening Shortcuts at Start</translation>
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
        <translation>Show broken</translation>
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
        <translation>The shortcut’s target cannot be found.
“%1” points to something that does not exist:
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
            <numerusform>There was no group yet: the group “%1” was created and holds the %n dropped shortcut.</numerusform>
            <numerusform>There was no group yet: the group “%1” was created and holds the %n dropped shortcuts.</numerusform>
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
        <translation>No shortcut matches</translation>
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
        <translation>Find Programs and create shortcuts for them</translation>
    </message>
    <message>
        <source>常用快捷方式</source>
        <translation>Favourites: the most run shortcuts</translation>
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
        <translation>A new language takes effect the next time Kestrune starts.</translation>
    </message>
    <message>
        <source>移动介质</source>
        <translation>Removable media</translation>
    </message>
    <message>
        <source>启动时自动纠正%removedrive%值</source>
        <translation>Correct %removedrive% automatically at start</translation>
    </message>
    <message>
        <source>驱动器%1已不可用，请重新选择</source>
        <translation>The drive %1 is no longer available. Please choose again.</translation>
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
        <source>这个桌面没有系统托盘：最小化的窗口留在任务栏中。</source>
        <translation>This desktop has no system tray: a minimised window stays in the task bar.</translation>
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
            <numerusform>This path would grow longer than %n character, so no path was changed:
%1</numerusform>
            <numerusform>This path would grow longer than %n characters, so no path was changed:
%1</numerusform>
        </translation>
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
        <translation>Kind:</translation>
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
        <translation>This target is a folder: Kind is now “Folder”.</translation>
    </message>
    <message>
        <source>这个地址是文件，属性已改为“文件”。</source>
        <translation>This target is a file: Kind is now “File”.</translation>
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
        <translation>Please set Kind to “Folder”.</translation>
    </message>
    <message>
        <source>请把属性改为“文件”。</source>
        <translation>Please set Kind to “File”.</translation>
    </message>
    <message>
        <source>已有快捷方式的属性不能更改，请为它新建一个快捷方式。</source>
        <translation>The kind of an existing shortcut cannot change; please create a new shortcut for this target.</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>分类</source>
        <translation>Group</translation>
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
    <name>TrayIcon</name>
    <message>
        <source>窗口</source>
        <translation>Window Size</translation>
    </message>
</context>
</TS>
