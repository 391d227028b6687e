/*
 * Turns the argument list into a ParsedCommandLine: options that fit together, a usage text or an
 * error message. QCommandLineParser splits the arguments, then parseCommandLine settles the one
 * verb first, because the checks on width, size, tiles, printer and the rest ask which verb was
 * chosen. The first failed check ends the work, and its text gets the program's prefix and a hint.
 * takeSheetJob judges the options that spread or repeat pages, while helpText and parseError word
 * what Qt would say in English. Whether a named file or printer exists is left to the code that
 * runs the verb.
 */
#include "app/commandline.h"

#include "model/tilesettings.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <utility>

namespace {

// Wider images than this cannot be painted in one piece.
constexpr int MaximumImageWidth = 32767;
// The font sample's size box goes no further.
constexpr int MaximumSampleSize = 500;

} // namespace

namespace {

// Columns a text takes on a terminal: CJK characters and full-width forms
// take two, half-width katakana one.
int terminalWidth(const QString& text)
{
    int width = 0;
    // Units from U+2E80 up count two, except U+FF61 to U+FF9F: "Aｱ書" gives 1 + 1 + 2 = 4. helpText
    // pads by this width, since a plain character count would push the texts after Japanese names
    // too far right.
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 && !(c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 2 : 1;
    return width;
}

// The usage text, in the program's language; Qt's own would be English.
// One row per option: its names with the value it takes, then what it does
// (a line break continues the text under the first line).
QString helpText(const QString& program)
{
    // These names are typed by hand and not taken from the parser's options, so an option added in
    // parseCommandLine shows up in the help only when it gets a row here too.
    static const QList<std::pair<const char*, const char*>> options{
        {"-h, --help", "この説明を表示します。"},
        {"-v, --version", "プログラムのバージョンを表示します。"},
        {"--list-printers",
         "プリンタを一覧にします。一行に一台、タブ区切りで、番号、名前、\n"
         "解像度（dpi）、印刷できない左と上の余白、用紙全体と\n"
         "印刷できる範囲の大きさ（ピクセル）、向き、用紙の番号、\n"
         "既定のプリンタには default。"},
        {"--list-fonts", "プリンタのフォントを一行に一つ表示します。"},
        {"--pdf <out.pdf>", "文書の用紙と向きで、PDF ファイルに印刷します。"},
        {"--png <out.png>", "印刷画面の画像を PNG ファイルに書き出します。"},
        {"--width <px>", "--png の画像の幅（ピクセル、既定は 800）。"},
        {"--print", "文書のプリンタで印刷し、キューがジョブを受け取るまで待ちます。"},
        {"--report <out.inf>", "設定レポートを書き出します。"},
        {"--printer <name>",
         "--pdf、--png、--print、--report で、書式ファイルを読んだ後に\n"
         "一覧のプリンタを名前で選びます。用紙と向きは文書のままです。"},
        {"--tiles <2x2|A2>",
         "--pdf、--print で、大きな用紙（A3、A2、A1、B3、B2）か、\n"
         "横 × 縦の枚数の用紙に割り付けて、何枚かに分けて印刷します。"},
        {"--overlap <mm>", "--tiles ののりしろの幅（mm、0 から 50、既定は 10）。"},
        {"--each <list.txt>",
         "--pdf、--print で、一覧ファイルの空行で区切ったまとまりごとに、\n"
         "書式ファイルをひな形にして一枚ずつ印刷します。"},
        {"--color-sample <out.pdf>", "色・模様見本を PDF ファイルに印刷します（A4 横）。"},
        {"--font-sample <out.pdf>", "フォント見本を PDF ファイルに印刷します（A4 縦）。"},
        {"--text <text>", "--font-sample の見本の文字列（既定は Aa12ｱｲＡａ１２アイあい愛衣）。"},
        {"--size <pt>", "--font-sample の行の高さ（ポイント、1 から 500。既定は 8 mm）。"},
    };
    // Columns for the names and the gap after them. Each row starts with two spaces, so
    // descriptions begin after 24 columns, which is why the indent is column + 2.
    constexpr int column = 22;
    const auto row = [](const QString& names, const QString& description) {
        const QString indent(column + 2, u' ');
        QString text = QStringLiteral("  ") + names;
        // A long name puts its text on the next line.
        const int width = terminalWidth(names);
        // At least two spaces must remain after the names. "--pdf <out.pdf>" is 15 wide and gets 7
        // spaces; "--color-sample <out.pdf>" is 24 wide, and 24 + 2 exceeds 22, so its text starts
        // on the next line.
        text += width + 2 > column ? QLatin1Char('\n') + indent : QString(column - width, u' ');
        return text + QString(description).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent)
            + QLatin1Char('\n');
    };
    QString text
        = QStringLiteral("使い方: %1 [オプション] [書式ファイル]\n"
                         "用紙いっぱいの大きな文字で、短い文章を印刷します。\n"
                         "オプションを指定しないと、ウィンドウを開きます。書式ファイルを指定しないと、\n"
                         "最後の状態の文書を使います。最後の状態はウィンドウを閉じるときに\n"
                         "~/.config/mivro/mivro.ini（XDG_CONFIG_HOME を設定しているときは\n"
                         "$XDG_CONFIG_HOME/mivro/mivro.ini）に書き込まれます。\n\n"
                         "オプション:\n")
              .arg(program);
    for (const auto& [names, description] : options)
        text += row(QString::fromUtf8(names), QString::fromUtf8(description));
    text += QStringLiteral("\n引数:\n");
    // The arguments and exit codes go through the same row function, so their texts line up with
    // the options. This name is 6 characters but 12 columns wide and gets 10 spaces.
    text += row(QStringLiteral("書式ファイル"), QStringLiteral("開く書式ファイル（.mvf）。"));
    text += QStringLiteral("\n終了コード:\n");
    // The codes repeat ExitSuccess, ExitFailure and ExitUsage of exportcommands.h as plain text,
    // so a change there has to be made here as well.
    text += row(QStringLiteral("0"), QStringLiteral("成功。"));
    text += row(QStringLiteral("1"),
                QStringLiteral("書式ファイルを読めない、出力を書き込めない、印刷できない、\n"
                               "印刷サービス（CUPS）が応答しない。"));
    text += row(QStringLiteral("2"), QStringLiteral("オプションの誤り（一覧にないプリンタの名前も）。"));
    return text;
}

// An option that takes a value, and what that value is, for the messages.
struct ValueOption
{
    // Held by reference, so the option must outlive this entry. parseCommandLine passes its own
    // local options, which last through the call.
    const QCommandLineOption& option;
    // UTF-8 text, put into the message after the option's name.
    const char* value;
};

// What the parser found wrong, in the program's language.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments,
                   const QList<ValueOption>& valueOptions, const QList<const QCommandLineOption*>& flags)
{
    // Causes are tried in turn and the first match is reported: an unknown option, a missing
    // value, a value on a flag, and last the parser's own text.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        // Only the first unknown name is reported. The parser gives names without dashes, so they
        // are put back by length: "x" becomes "-x", "foo" becomes "--foo".
        const QString& name = unknown.constFirst();
        return QStringLiteral("オプション「%1%2」はありません。")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // The parser only misses a value after an option that ends the line.
    for (const ValueOption& v : valueOptions) {
        const QString name = QStringLiteral("--") + v.option.names().constFirst();
        // The size check keeps the program's own name from being taken for an option. For "mivro
        // --pdf" the last argument equals "--pdf", so the message asks for the PDF file's name.
        if (arguments.size() > 1 && arguments.constLast() == name)
            return QStringLiteral("%1 の後に%2を指定して下さい。").arg(name, QString::fromUtf8(v.value));
    }
    for (const QCommandLineOption* flag : flags) {
        for (const QString& n : flag->names()) {
            const QString name = QStringLiteral("--") + n;
            for (const QString& argument : arguments) {
                // The "=" is part of the comparison, so "--print=x" matches the flag --print while
                // "--printer=x" does not.
                if (argument.startsWith(name + QLatin1Char('=')))
                    return QStringLiteral("%1 には値を付けられません。").arg(name);
            }
        }
    }
    // Reached when none of the causes above fits; the text in brackets is Qt's own wording.
    return QStringLiteral("オプションの指定が正しくありません（%1）。").arg(parser.errorText());
}

// --tiles, --overlap and --each: only with --pdf or --print, and not together.
ParsedCommandLine takeSheetJob(const QCommandLineParser& parser, const QCommandLineOption& tiles,
                               const QCommandLineOption& overlap, const QCommandLineOption& each,
                               CommandLineOptions& o)
{
    // Carries only the status and a message; the choices themselves go straight into o. The
    // message stays bare, because parseCommandLine adds the prefix and the hint when it passes the
    // error on.
    ParsedCommandLine result;
    const auto error = [&](const QString& text) {
        result.status = ParsedCommandLine::Status::Error;
        result.message = text;
        return result;
    };
    // Relies on o.verb being final, so this must run after the verbs have been taken.
    const bool pageVerb = o.verb == ExportVerb::Pdf || o.verb == ExportVerb::Print;
    if (parser.isSet(tiles)) {
        if (!pageVerb)
            return error(QStringLiteral("--tiles は --pdf か --print と一緒に指定します。"));
        o.tiles = parser.value(tiles);
        if (!ParseTileSheet(o.tiles))
            return error(QStringLiteral("--tiles には A3、A2、A1、B3、B2 か、2x2 のような横 × 縦の枚数"
                                        "（1 から %1）を指定します。")
                             .arg(TileSettings::MaximumSheets));
    }
    if (parser.isSet(overlap)) {
        // An empty o.tiles stands for "no --tiles", so the tiles have to be taken before this
        // check and the one under --each.
        if (o.tiles.isEmpty())
            return error(QStringLiteral("--overlap は --tiles と一緒に指定します。"));
        bool ok = false;
        o.overlap = parser.value(overlap).toInt(&ok);
        // A text that is no number turns into 0, which is a valid overlap, so only ok tells the
        // two apart. Without --overlap the default of 10 stays.
        if (!ok || o.overlap < 0 || o.overlap > TileSettings::MaximumOverlap)
            return error(QStringLiteral("--overlap には 0 から %1 までの mm を指定します。")
                             .arg(TileSettings::MaximumOverlap));
    }
    if (parser.isSet(each)) {
        if (!pageVerb)
            return error(QStringLiteral("--each は --pdf か --print と一緒に指定します。"));
        if (!o.tiles.isEmpty())
            return error(QStringLiteral("--tiles と --each は同時に指定できません。"));
        o.each = parser.value(each);
        if (o.each.isEmpty())
            return error(QStringLiteral("一覧ファイルの名前が空です。"));
        // The list supplies only the texts, so the template must be named; the last state does not
        // stand in for it as it does for a plain --pdf or --print.
        if (parser.positionalArguments().isEmpty())
            return error(QStringLiteral("--each にはひな形の書式ファイルを指定して下さい。"));
    }
    return result;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("help-all")});
    // The long name comes last because the list of verbs below takes each option's last name for
    // its messages.
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption listPrinters(QStringLiteral("list-printers"));
    const QCommandLineOption listFonts(QStringLiteral("list-fonts"));
    // The third argument, the value's name, is what makes the parser expect a value; options
    // without one are flags. The description stays empty since helpText writes the usage.
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("out.pdf"));
    const QCommandLineOption png(QStringLiteral("png"), QString(), QStringLiteral("out.png"));
    const QCommandLineOption width(QStringLiteral("width"), QString(), QStringLiteral("px"));
    const QCommandLineOption print(QStringLiteral("print"));
    const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("out.inf"));
    const QCommandLineOption printer(QStringLiteral("printer"), QString(), QStringLiteral("name"));
    const QCommandLineOption colorSample(QStringLiteral("color-sample"), QString(),
                                         QStringLiteral("out.pdf"));
    const QCommandLineOption fontSample(QStringLiteral("font-sample"), QString(), QStringLiteral("out.pdf"));
    const QCommandLineOption text(QStringLiteral("text"), QString(), QStringLiteral("text"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("pt"));
    const QCommandLineOption tiles(QStringLiteral("tiles"), QString(), QStringLiteral("sheet"));
    const QCommandLineOption overlap(QStringLiteral("overlap"), QString(), QStringLiteral("mm"));
    const QCommandLineOption each(QStringLiteral("each"), QString(), QStringLiteral("list"));
    // A new option belongs here, in one of the two lists given to parseError, in helpText and, if
    // it is a job of its own, in the list of verbs.
    parser.addOptions({help, version, listPrinters, listFonts, pdf, png, width, print, report, printer,
                       colorSample, fontSample, text, size, tiles, overlap, each});

    ParsedCommandLine result;
    // Whatever options were filled in before the failure stay in the result, so callers must look
    // at the status before using them.
    const auto error = [&](const QString& text) {
        result.status = ParsedCommandLine::Status::Error;
        result.message
            = QStringLiteral("mivro: ") + text + QStringLiteral("\n使い方は mivro --help で表示されます。\n");
        return result;
    };
    // parse() only reports a failure, where process() would print Qt's message and exit. A
    // malformed line is an error even when it also holds --help.
    if (!parser.parse(arguments))
        return error(parseError(parser, arguments,
                                {{pdf, "PDF ファイルの名前"},
                                 {png, "PNG ファイルの名前"},
                                 {width, "画像の幅（ピクセル）"},
                                 {report, "レポートファイルの名前"},
                                 {printer, "プリンタの名前"},
                                 {colorSample, "PDF ファイルの名前"},
                                 {fontSample, "PDF ファイルの名前"},
                                 {text, "見本の文字列"},
                                 {size, "文字の高さ（ポイント）"},
                                 {tiles, "用紙（A2）か枚数（2x2）"},
                                 {overlap, "のりしろの幅（mm）"},
                                 {each, "一覧ファイルの名前"}},
                                {&help, &version, &listPrinters, &listFonts, &print}));
    // Tested before the combination checks, so --help wins over verbs that exclude each other. The
    // usage shows the program's name without its folder: "/usr/bin/mivro" becomes "mivro".
    if (parser.isSet(help)) {
        result.status = ParsedCommandLine::Status::Help;
        result.message = helpText(QFileInfo(arguments.value(0, QStringLiteral("mivro"))).fileName());
        return result;
    }
    // A reference into the result, so everything set through o is returned with it.
    CommandLineOptions& o = result.options;
    o.version = parser.isSet(version);
    o.listPrinters = parser.isSet(listPrinters);
    o.listFonts = parser.isSet(listFonts);

    // The verbs given, spelled as in the messages. After the size check there is at most one, so
    // the output name below is set once at most and constFirst() names the verb at fault.
    QStringList verbs;
    for (const QCommandLineOption* option :
         {&version, &listPrinters, &listFonts, &pdf, &png, &print, &report, &colorSample, &fontSample}) {
        if (parser.isSet(*option))
            verbs.append(QStringLiteral("--") + option->names().constLast());
    }
    if (verbs.size() > 1)
        return error(QStringLiteral("%1 は同時に指定できません。").arg(verbs.join(QStringLiteral("、"))));

    // True when the option is absent or has a name, false only for an empty name as in --pdf "".
    // That lets the calls below be chained into a single check.
    const auto takeOutput = [&](const QCommandLineOption& option, ExportVerb verb) {
        if (!parser.isSet(option))
            return true;
        o.verb = verb;
        o.output = parser.value(option);
        return !o.output.isEmpty();
    };
    const auto takeSampleOutput = [&](const QCommandLineOption& option, SampleVerb sample) {
        if (!parser.isSet(option))
            return true;
        // A sample leaves o.verb at None, which is how --width, --tiles, --each and --overlap come
        // to be refused beside it.
        o.sample = sample;
        o.output = parser.value(option);
        return !o.output.isEmpty();
    };
    if (!takeOutput(pdf, ExportVerb::Pdf) || !takeOutput(png, ExportVerb::Png)
        || !takeOutput(report, ExportVerb::Report) || !takeSampleOutput(colorSample, SampleVerb::Color)
        || !takeSampleOutput(fontSample, SampleVerb::Font))
        return error(QStringLiteral("出力ファイルの名前が空です。"));
    // Takes no file name, so it does not go through takeOutput.
    if (parser.isSet(print))
        o.verb = ExportVerb::Print;

    if (parser.isSet(width)) {
        if (o.verb != ExportVerb::Png)
            return error(QStringLiteral("--width は --png と一緒に指定します。"));
        bool ok = false;
        o.width = parser.value(width).toInt(&ok);
        // The bounds are inclusive: 32767 passes and 32768 is refused. Without --width the default
        // of 800 stays.
        if (!ok || o.width < 1 || o.width > MaximumImageWidth)
            return error(QStringLiteral("--width には 1 から %1 までのピクセル数を指定します。")
                             .arg(MaximumImageWidth));
    }
    if (parser.isSet(text)) {
        if (o.sample != SampleVerb::Font)
            return error(QStringLiteral("--text は --font-sample と一緒に指定します。"));
        // An empty text is accepted and equals the field's default, so it acts as if --text had
        // not been given.
        o.sampleText = parser.value(text);
    }
    if (parser.isSet(size)) {
        if (o.sample != SampleVerb::Font)
            return error(QStringLiteral("--size は --font-sample と一緒に指定します。"));
        bool ok = false;
        o.sampleSize = parser.value(size).toInt(&ok);
        // 0 is refused although the field starts at 0, since there it means that no size was given
        // and lines are 8 mm high.
        if (!ok || o.sampleSize < 1 || o.sampleSize > MaximumSampleSize)
            return error(QStringLiteral("--size には 1 から %1 までのポイント数を指定します。")
                             .arg(MaximumSampleSize));
    }
    // o is filled in by reference; the returned object matters only for its error.
    if (const ParsedCommandLine failed = takeSheetJob(parser, tiles, overlap, each, o);
        failed.status == ParsedCommandLine::Status::Error)
        return error(failed.message);
    // The samples are printed on the built-in PDF printer and read no document.
    if (o.sample != SampleVerb::None && parser.isSet(printer))
        return error(QStringLiteral("%1 には --printer を指定できません。").arg(verbs.constFirst()));
    if (o.sample != SampleVerb::None && !parser.positionalArguments().isEmpty())
        return error(QStringLiteral("%1 にはファイルを指定できません。").arg(verbs.constFirst()));
    // Only the name's presence is checked here. ExportSession::run looks it up in the printer list
    // and returns ExitUsage if a scheduler that answered does not list it.
    if (parser.isSet(printer)) {
        if (o.verb == ExportVerb::None)
            return error(
                QStringLiteral("--printer は --pdf、--png、--print、--report のどれかと一緒に指定します。"));
        o.printer = parser.value(printer);
        if (o.printer.isEmpty())
            return error(QStringLiteral("プリンタの名前が空です。"));
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return error(QStringLiteral("開けるファイルは一つだけです。"));
    // A file beside a verb that reads none is a mistake, not something to
    // drop without a word.
    if (!files.isEmpty() && (o.version || o.listPrinters || o.listFonts))
        return error(QStringLiteral("%1 にはファイルを指定できません。").arg(verbs.constFirst()));
    // Empty when no file was named; a verb then loads the last state.
    o.file = files.value(0);
    return result;
}
