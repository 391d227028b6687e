#include "app/commandline.h"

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

// The usage text, in the program's language; Qt's own would be English.
QString helpText(const QString& program)
{
    static const QList<std::pair<const char*, const char*>> options{
        {"-h, --help", "この説明を表示します。"},
        {"-v, --version", "プログラムのバージョンを表示します。"},
        {"--list-printers", "プリンタを用紙の寸法（ピクセル）と一緒に一覧にします。"},
        {"--list-fonts", "プリンタのフォントを一覧にします。"},
        {"--pdf <out.pdf>", "文書の用紙と向きで、PDF ファイルに印刷します。"},
        {"--png <out.png>", "プレビューの画像を書き出します。"},
        {"--width <px>", "プレビュー画像の幅（ピクセル、既定は 800）。"},
        {"--print", "文書を印刷し、プリンタのキューがジョブを受け取るまで待ちます。"},
        {"--report <out.inf>", "設定レポートを書き出します。"},
        {"--printer <name>", "ファイルを読んだ後、一覧のプリンタを名前で選びます。"},
        {"--color-sample <out.pdf>", "色・模様見本を PDF ファイルに印刷します（A4 横）。"},
        {"--font-sample <out.pdf>", "フォント見本を PDF ファイルに印刷します（A4 縦）。"},
        {"--text <text>", "フォント見本の文字列（既定は Aa12ｱｲＡａ１２アイあい愛衣）。"},
        {"--size <pt>", "フォント見本の文字の高さ（ポイント、1 から 500。既定は 8 mm）。"},
    };
    QString text = QStringLiteral("使い方: %1 [オプション] [ファイル]\n"
                                  "用紙いっぱいの大きな文字で、短い文章を印刷します。\n"
                                  "ファイルを指定しないと、ウィンドウが最後に残した文書を使います。\n"
                                  "オプションを指定しないと、ウィンドウを開きます。\n\n"
                                  "オプション:\n")
                       .arg(program);
    for (const auto& [names, description] : options)
        text += QStringLiteral("  %1%2\n").arg(QLatin1String(names), -26).arg(QString::fromUtf8(description));
    text += QStringLiteral("\n引数:\n  %1開く設定ファイル（.mvf）。\n").arg(QStringLiteral("ファイル"), -22);
    return text;
}

// An option that takes a value, and what that value is, for the messages.
struct ValueOption
{
    const QCommandLineOption& option;
    const char* value;
};

// What the parser found wrong, in the program's language.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments,
                   const QList<ValueOption>& valueOptions, const QList<const QCommandLineOption*>& flags)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.constFirst();
        return QStringLiteral("オプション「%1%2」はありません。")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // The parser only misses a value after an option that ends the line.
    for (const ValueOption& v : valueOptions) {
        const QString name = QStringLiteral("--") + v.option.names().constFirst();
        if (arguments.size() > 1 && arguments.constLast() == name)
            return QStringLiteral("%1 の後に%2を指定してください。").arg(name, QString::fromUtf8(v.value));
    }
    for (const QCommandLineOption* flag : flags) {
        for (const QString& n : flag->names()) {
            const QString name = QStringLiteral("--") + n;
            for (const QString& argument : arguments) {
                if (argument.startsWith(name + QLatin1Char('=')))
                    return QStringLiteral("%1 には値を付けられません。").arg(name);
            }
        }
    }
    return QStringLiteral("オプションの指定が正しくありません（%1）。").arg(parser.errorText());
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("help-all")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption listPrinters(QStringLiteral("list-printers"));
    const QCommandLineOption listFonts(QStringLiteral("list-fonts"));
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
    parser.addOptions({help, version, listPrinters, listFonts, pdf, png, width, print, report, printer,
                       colorSample, fontSample, text, size});

    ParsedCommandLine result;
    const auto error = [&](const QString& text) {
        result.status = ParsedCommandLine::Status::Error;
        result.message
            = QStringLiteral("mivro: ") + text + QStringLiteral("\n使い方は mivro --help で表示されます。\n");
        return result;
    };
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
                                 {size, "文字の高さ（ポイント）"}},
                                {&help, &version, &listPrinters, &listFonts, &print}));
    if (parser.isSet(help)) {
        result.status = ParsedCommandLine::Status::Help;
        result.message = helpText(QFileInfo(arguments.value(0, QStringLiteral("mivro"))).fileName());
        return result;
    }
    CommandLineOptions& o = result.options;
    o.version = parser.isSet(version);
    o.listPrinters = parser.isSet(listPrinters);
    o.listFonts = parser.isSet(listFonts);

    QStringList verbs;
    for (const QCommandLineOption* option :
         {&version, &listPrinters, &listFonts, &pdf, &png, &print, &report, &colorSample, &fontSample}) {
        if (parser.isSet(*option))
            verbs.append(QStringLiteral("--") + option->names().constLast());
    }
    if (verbs.size() > 1)
        return error(QStringLiteral("%1 は同時に指定できません。").arg(verbs.join(QStringLiteral("、"))));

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
        o.sample = sample;
        o.output = parser.value(option);
        return !o.output.isEmpty();
    };
    if (!takeOutput(pdf, ExportVerb::Pdf) || !takeOutput(png, ExportVerb::Png)
        || !takeOutput(report, ExportVerb::Report) || !takeSampleOutput(colorSample, SampleVerb::Color)
        || !takeSampleOutput(fontSample, SampleVerb::Font))
        return error(QStringLiteral("出力ファイルの名前が空です。"));
    if (parser.isSet(print))
        o.verb = ExportVerb::Print;

    if (parser.isSet(width)) {
        if (o.verb != ExportVerb::Png)
            return error(QStringLiteral("--width は --png と一緒に指定します。"));
        bool ok = false;
        o.width = parser.value(width).toInt(&ok);
        if (!ok || o.width < 1 || o.width > MaximumImageWidth)
            return error(QStringLiteral("--width には 1 から %1 までのピクセル数を指定します。")
                             .arg(MaximumImageWidth));
    }
    if (parser.isSet(text)) {
        if (o.sample != SampleVerb::Font)
            return error(QStringLiteral("--text は --font-sample と一緒に指定します。"));
        o.sampleText = parser.value(text);
    }
    if (parser.isSet(size)) {
        if (o.sample != SampleVerb::Font)
            return error(QStringLiteral("--size は --font-sample と一緒に指定します。"));
        bool ok = false;
        o.sampleSize = parser.value(size).toInt(&ok);
        if (!ok || o.sampleSize < 1 || o.sampleSize > MaximumSampleSize)
            return error(QStringLiteral("--size には 1 から %1 までのポイント数を指定します。")
                             .arg(MaximumSampleSize));
    }
    // The samples are printed on the built-in PDF printer and read no document.
    if (o.sample != SampleVerb::None && parser.isSet(printer))
        return error(QStringLiteral("%1 には --printer を指定できません。").arg(verbs.constFirst()));
    if (o.sample != SampleVerb::None && !parser.positionalArguments().isEmpty())
        return error(QStringLiteral("%1 にはファイルを指定できません。").arg(verbs.constFirst()));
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
    o.file = files.value(0);
    return result;
}
