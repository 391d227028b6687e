/*
 * Holds the tool buttons and menu entries as constant tables, one function for each bar or menu.
 * Each list is built on the first call and then returned by reference to the same object, so
 * callers can keep references and the string pointers without owning them. The rows are plain
 * data: their order is the order on screen, and the names are the keys by which handlers are
 * bound. Renaming a row therefore means changing its binding too, odd spellings included. Captions
 * and hints hold Japanese text in narrow strings, so a reader must decode them and not take them
 * for Latin-1.
 */
#include "ui/commandtables.h"

// Toggle buttons that stand for alternatives share a group number: 5 for the three alignments, 6
// for the two size modes. The font styles have a number each, 11 to 16, so that bold and italic
// can be down together. A new independent toggle needs a number that neither tool bar uses yet.
const QList<ToolButtonEntry>& mainToolButtons()
{
    // Positions advance by 24 within a block of buttons and by 32 between blocks, which leaves a
    // gap of 8: 40 and 64 belong together, 96 starts the next block. They are absolute, so a
    // button put in the middle means moving every later one. A null theme icon leaves only the
    // program's own picture, which every row names.
    static const QList<ToolButtonEntry> entries{
        {"SBprint", 8, "印刷", "印刷します。", 0, "document-print", "print"},
        {"SBpaper", 40, "用紙･方向", "用紙大きさ、方向、プリンターを設定します。", 0, "document-page-setup",
         "paper"},
        {"SBorient", 64, "ﾀﾃ･ﾖｺ", "用紙のタテ･ヨコを切り替えます。", 0, nullptr, "orientation"},
        {"SBfont", 96, "ﾌｫﾝﾄ", "フォントの設定をします。", 0, "preferences-desktop-font", "font"},
        {"SBfontbold", 128, "太字", "フォントを太字にします。", 11, "format-text-bold", "bold"},
        {"SBfontitalic", 152, "斜体", "フォントを斜体にします。", 12, "format-text-italic", "italic"},
        {"SBfontunderline", 176, "下線", "フォントに下線をつけます。", 13, "format-text-underline",
         "underline"},
        {"SBfontstrikeout", 200, "取消線", "ﾌｫﾝﾄに取消線を付けます。", 14, "format-text-strikethrough",
         "strikethrough"},
        {"SBfontshadow", 224, "影付き", "フォントを影付きにします。", 15, nullptr, "shadow"},
        {"SBfontoutline", 248, "白抜き", "フォントを白抜きにします。", 16, nullptr, "outline"},
        {"SBnew", 280, "新規作成 ", "ﾃｷｽﾄを削除し、各種設定を初期状態にします。", 0, "document-new", "new"},
        {"SBopen", 304, "開く", "ﾌｧｲﾙを開きます。", 0, "document-open", "open"},
        {"SBsave", 328, "上書き保存", "ﾌｧｲﾙを上書き保存します。", 0, "document-save", "save"},
        {"SBsaveas", 352, "名前を付けて保存", "ﾌｧｲﾙに名前を付けて保存します。", 0, "document-save-as",
         "saveas"},
        {"SBopen2", 384, "ﾃｷｽﾄ読込", "ﾃｷｽﾄﾌｧｲﾙを読み込みます。", 0, nullptr, "textopen"},
        {"SBsaveas2", 408, "ﾃｷｽﾄ保存", "ﾃｷｽﾄﾌｧｲﾙに保存します。", 0, nullptr, "textsave"},
        {"SBmvfread", 432, "書式読込", "ﾌｧｲﾙから書式を読み込みます。", 0, nullptr, "formatread"},
        {"SBsize0", 464, "各行同じ", "各行の文字の大きさを同じにします。", 6, nullptr, "size-same"},
        {"SBsize1", 488, "各行個別", "文字の大きさを各行個別にします。", 6, nullptr, "size-each"},
        {"SBleft", 520, "左寄せ", "各行を左寄せにします。", 5, "format-justify-left", "justify-left"},
        {"SBcenter", 544, "中央揃え", "各行を中央に揃えます。", 5, "format-justify-center", "justify-center"},
        {"SBright", 568, "右寄せ", "各行を右寄せにします。", 5, "format-justify-right", "justify-right"},
        {"SBlinefont", 600, "行設定", "行設定の切り替えをします。", 25, nullptr, "linesettings"},
        {"SBhelp", 632, "ヘルプ", "ヘルプ－目次を表示します。", 0, "help-contents", "help"},
        {"SBexit", 664, "終了", "終了します。", 0, "application-exit", "exit"},
    };
    return entries;
}

// Group 4 joins the two display modes, which the main menu offers as Mmode0 and Mmode1 as well. No
// toggle group of the main tool bar has this number, so the two bars' groups stay apart.
const QList<ToolButtonEntry>& textToolButtons()
{
    // The positions follow the spacing of the main tool bar and start again at 8, as they count
    // within this bar.
    static const QList<ToolButtonEntry> entries{
        {"SBcut", 8, "切り取り", "範囲を切り取ります。", 0, "edit-cut", "cut"},
        {"SBcopy", 32, "コピー", "範囲をコピーします。", 0, "edit-copy", "copy"},
        {"SBpast", 56, "貼り付け", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞからﾃｷｽﾄを貼り付けます。", 0, "edit-paste", "paste"},
        {"SBdelete", 80, "消去", "範囲を消去します。", 0, "edit-delete", "delete"},
        {"SBdeleteall", 104, "全文削除", "全文削除します。書式はそのままです。", 0, "edit-clear",
         "deleteall"},
        {"SBlinecopy", 136, "行ｺﾋﾟｰ", "行をｸﾘｯﾌﾟﾎﾞｰﾄﾞにコピーします。", 0, nullptr, "linecopy"},
        {"SBlinepast", 160, "行貼り付け", "行を貼り付けます。", 0, nullptr, "linepaste"},
        {"SBlinedelete", 184, "行削除", "行を削除します。", 0, nullptr, "linedelete"},
        {"SBtop", 216, "文頭", "文頭に移動します。", 0, "go-top", "top"},
        {"SBbottom", 240, "文末", "文末に移動します。", 0, "go-bottom", "bottom"},
        {"SBmode0", 272, "ﾘｱﾙﾓｰﾄﾞ", "印刷画面をﾘｱﾙﾀｲﾑに表示します。", 4, nullptr, "mode-real"},
        {"SBmode1", 296, "編集ﾓｰﾄﾞ", "印刷画面を一時止めます。", 4, nullptr, "mode-edit"},
        {"SBrepaint", 328, "再表示", "印刷画面を再表示します。", 0, "view-refresh", "refresh"},
    };
    return entries;
}

// The tree is flattened in reading order, and a row's parent is the nearest earlier row one level
// up. Nothing marks a row as having a submenu; that shows only in the next row's depth.
// Mcolorprint, for example, opens a submenu because McolorprintP follows with depth 2, and
// Mfontprint at depth 1 ends it. A submenu must move together with its opening row, or its items
// fall to whatever row then stands before them.
const QList<MenuEntry>& mainMenuEntries()
{
    // Separators share the name "-" and have a null caption, so the name has to be tested before
    // the caption is used. Hints and shortcuts may be null on ordinary rows too. KP1 and KP3 both
    // print, but only KP1 carries Ctrl+P, since Qt treats one key sequence on two active actions
    // as ambiguous. The letters after & are unique within each menu, and a new item needs a free
    // one to be reached by a single key.
    static const QList<MenuEntry> entries{
        {0, "Mfile", "ファイル(&F)", 3, nullptr, nullptr},
        {1, "Mnew", "新規作成(&N)", 4, "新規に作成します。", "Ctrl+N"},
        {1, "Mopen", "開く(&O)...", 5, "ファイルを読み込みます。", "Ctrl+O"},
        {1, "Mclose", "閉じる(&C)", 6, "ファイルを閉じます。", "Ctrl+F4"},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Msave", "上書き保存(&S)", 7, "ファイルを上書き保存します。", "Ctrl+S"},
        {1, "Msaveas", "名前を付けて保存(&A)...", 8, "ファイルに名前をつけて保存します。", nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Mmvfread", "書式読み込み(&M)...", 9, "書式のみ読み込みます。テキストはそのままです。", nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "MTopen", "ﾃｷｽﾄの読み込み(&K)...", 10, "テキストファイルを読み込みます。", nullptr},
        {1, "MTsave", "ﾃｷｽﾄの保存(&W)...", 11, "テキストのみをファイルで保存します。", nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "KP1", "印刷(&P)", 12, "印刷します。", "Ctrl+P"},
        {1, "Mprinter", "プリンタの設定(&T)...", 13, "プリンタの設定をします。用紙の大きさを指定できます。",
         nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Mexit", "終了(&X)", 14, "終了します。", nullptr},

        {0, "Medit", "編集(&E)", 15, nullptr, nullptr},
        {1, "Mcut", "切り取り(&T)", 16, "テキストの指定した範囲を切り取ります。", nullptr},
        {1, "Mcopy", "コピー(&C)", 17, "テキストの指定した範囲をクリップボードにコピーします。", nullptr},
        {1, "Mpast", "貼り付け(&P)", 18, "クリップボードに切り取り、コピーしたテキストを貼り付けます。",
         nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Mdelete", "消去(&D)", 19, "指定した範囲のテキストを削除します。", nullptr},
        {1, "Mdeleteall", "全文削除(&A)", 20, "テキストのみ削除します。スタイルはそのままです。", nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Mliecopy", "行コピー(&J)", 15, "カーソルの行をコピーします。", nullptr},
        {1, "Mlinepast", "行貼り付け(&K)", 15, "カーソルに行コピーしたテキストを貼り付けます。", nullptr},
        {1, "Mlinedelete", "行削除(&L)", 15, "カーソルのある行を削除します。", nullptr},

        {0, "Mprint", "印刷(&I)", 21, nullptr, nullptr},
        {1, "KP3", "印刷(&P)", 12, "印刷します。塗りつぶしの模様は画面とは異なります。", nullptr},
        {1, "KS2", "用紙の設定(&S)...", 22, "用紙のサイズ・方向を設定します。印刷前に設定して下さい。",
         nullptr},
        {1, "MtilePrint", "分割印刷(&W)...", 90,
         "看板を大きな用紙に割り付けて、何枚かの用紙に分けて印刷します。", nullptr},
        {1, "MlistPrint", "一覧から印刷(&L)...", 91,
         "一覧ファイルのまとまりごとに、看板を一枚ずつ印刷します。", nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Mcolorprint", "色・模様見本(&C)", 23,
         "画面と印刷時の模様は多少密度が異なります。一度確かめて下さい。", nullptr},
        {2, "McolorprintP", "印刷(&A)", 24, nullptr, nullptr},
        {2, "McolorprintD", "画面表示(&G)", 24, nullptr, nullptr},
        {1, "Mfontprint", "フォント見本(&F)", 24,
         "パソコンにインストールされているフォントの一覧を印刷します。", nullptr},
        {2, "MfontprintP", "印刷(&A)", 24, nullptr, nullptr},
        {2, "MfontprintD", "画面表示(&G)", 24, nullptr, nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "KR1", "再表示(&R)", 25, "印刷画面を再表示します。", nullptr},

        {0, "Moption", "設定(&O)", 26, nullptr, nullptr},
        {1, "Mmode", "表示モード(&D)", 27, "表示モードを設定します。", nullptr},
        {2, "Mmode0", "リアルモード(&R)", 27, "テキストを入力すると一文字ごとに印刷画面を表示します。",
         nullptr},
        {2, "Mmode1", "編集モード(&E)", 27, "テキストを入力している時は印刷画面を再表示しません。", nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Mmivro", "設定レポート(&B)", 28, "設定レポートを作成します。詳しくはヘルプをご覧下さい。",
         nullptr},
        {2, "MmivroMake", "作成(&M)", 28, nullptr, nullptr},
        {2, "MmivroShow", "表示(&H)", 28, nullptr, nullptr},
        {1, "Mmvfreg", "オプション(&P)", 10001, nullptr, nullptr},
        {2, "MmvfKanren", "mvfﾌｧｲﾙの関連付け(&K)", 10001, nullptr, nullptr},

        {0, "Mhelp", "ヘルプ(&H)", 0, nullptr, nullptr},
        {1, "Mcontents", "目次(&C)", 0, "ヘルプの目次を表示します。", nullptr},
        {1, "Mkeyword", "キーワードで検索(&S)...", 0, "ヘルプをキーワードで検索します。", nullptr},
        {1, "Muse", "ヘルプの使い方(&U)", 0, "ヘルプそのものの使い方です。", nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Mtesora", "テソラﾎｰﾑﾍﾟｰｼﾞ(&H)", 0, nullptr, nullptr},
        {1, "-", nullptr, 0, nullptr, nullptr},
        {1, "Mversion", "バージョン情報(&A)...", 58, "バージョン情報を表示します。", nullptr},
    };
    return entries;
}

// These rows have names of their own, so each needs its own binding even where it repeats a main
// menu command: KP5 prints as KP1 does. Apart from N17, which has no counterpart there, they share
// the help context of the matching main menu row, so a changed context has to be changed in both
// tables.
const QList<MenuEntry>& windowPopupEntries()
{
    // KC1 carries the caption and help context of the close command, so it
    // runs that command and describes it.
    static const QList<MenuEntry> entries{
        {0, "KP5", "印刷", 12, "印刷します。", nullptr},
        {0, "KS3", "用紙の設定", 22, "用紙のサイズ・方向を設定します。", nullptr},
        {0, "N17", "フォント", 66, "フォントを設定します。", nullptr},
        {0, "-", nullptr, 0, nullptr, nullptr},
        {0, "KN1", "新規作成", 4, "新規に作成します。", nullptr},
        {0, "KO1", "開く", 5, "ファイルを開きます。", nullptr},
        {0, "KC1", "閉じる", 6, "ファイルを閉じます。", nullptr},
        {0, "-", nullptr, 0, nullptr, nullptr},
        {0, "KM1", "書式のみ読み込み", 9, "書式のみ読み込みます。", nullptr},
        {0, "KK1", "ﾃｷｽﾄの読み込み", 10, "テキストを読み込みます。書式はそのままです。", nullptr},
        {0, "KW1", "ﾃｷｽﾄの保存", 11, "テキストのみを保存します。", nullptr},
        {0, "-", nullptr, 0, nullptr, nullptr},
        {0, "KX1", "終了", 14, "終了します。", nullptr},
    };
    return entries;
}

// The commands and separators come in the same order as under Medit, with the same captions less
// their access keys. Hints are null and help contexts 0 throughout, so a reader must accept rows
// that have nothing but a name and a caption.
const QList<MenuEntry>& editorPopupEntries()
{
    // Two rows stand on each source line, and the menu order runs left to right, then down.
    static const QList<MenuEntry> entries{
        {0, "Cut1", "切り取り", 0, nullptr, nullptr},   {0, "N12", "コピー", 0, nullptr, nullptr},
        {0, "Paste1", "貼り付け", 0, nullptr, nullptr}, {0, "-", nullptr, 0, nullptr, nullptr},
        {0, "N15", "消去", 0, nullptr, nullptr},        {0, "N18", "全文削除", 0, nullptr, nullptr},
        {0, "-", nullptr, 0, nullptr, nullptr},         {0, "N21", "行コピー", 0, nullptr, nullptr},
        {0, "N22", "行貼り付け", 0, nullptr, nullptr},  {0, "N23", "行削除", 0, nullptr, nullptr},
    };
    return entries;
}
