#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documentview.h"
#include "model/linerules.h"
#include "model/settingstable.h"
#include "persist/laststate.h"
#include "persist/profilevalues.h"
#include "persist/profilewriter.h"
#include "persist/safewrite.h"
#include "persist/sectionnames.h"
#include "persist/settingsfile.h"
#include "platform/printer.h"
#include "platform/textcodec.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>
#include <QVector>
#include <algorithm>
#include <deque>

namespace {

// What a value is to the file's readers. Only what a reader takes back into
// the document may need UTF-8; the rest is there to be looked at.
enum class ValueKind
{
    Document, // read back into the document: the text, font and printer names, rows, slots
    FileName, // file names and folders: no reader of a document takes them back
    Notice, // for the eye only: the paper's caption, the preview's scale
};

// What the report measured of one text line.
struct LineFigures
{
    int x = 0;
    int y = 0;
    int size = 0;
    int width = 0;
    int height = 0;
};

// The keys of a file in the order they are written. Texts stay text until the
// file's encoding is known, the byte lengths until then too. The sections of
// the text lines and of the line table, two of each line, are kept as the
// figures and rows they come from and written straight into the content.
class SettingsEntries
{
public:
    // The last state, which only this program reads, keeps its file names
    // whole; documents and reports write them as far as CP932 holds them.
    explicit SettingsEntries(bool lastState)
        : m_lastState(lastState)
    { }

    void add(QByteArrayView section, QByteArrayView key, const QString& value,
             ValueKind kind = ValueKind::Document)
    {
        m_entries.push_back(Entry{name(section), name(key), value, NoLength, kind});
    }
    void add(QByteArrayView section, QByteArrayView key, qint64 value)
    {
        add(section, key, QString::number(value));
    }
    void addBool(QByteArrayView section, QByteArrayView key, bool value) { add(section, key, value ? 1 : 0); }
    void addColor(QByteArrayView section, QByteArrayView key, ColorValue value)
    {
        add(section, key, QString::fromLatin1(profileColorText(value)));
    }
    // The length in bytes of the whole text.
    void addTextLength(QByteArrayView section, QByteArrayView key)
    {
        add(section, key, QString());
        m_entries.back().lengthOf = WholeText;
    }
    // The sections "Line01" … of the text lines, one for each line.
    void addLineSections(QVector<LineFigures> figures)
    {
        m_lineFigures = std::move(figures);
        add({}, {}, QString(), ValueKind::Document);
        m_entries.back().lengthOf = LineSectionsHere;
    }
    // The sections "Lfont01" … of rows 1 to rows of the line table.
    void addLineFontSections(const LineTable& table, int rows)
    {
        m_table = &table;
        m_tableRows = rows;
        add({}, {}, QString(), ValueKind::Document);
        m_entries.back().lengthOf = LineFontSectionsHere;
    }

    // CP932 where it holds every value that decides, else UTF-8, which the
    // file then names right after its version. Values that do not decide
    // are written in CP932 with "?" for what it lacks.
    QByteArray content(const QStringList& lines) const
    {
        const TextEncoding encoding = encodingFor(lines);
        QVector<qsizetype> lineLengths;
        lineLengths.reserve(lines.size());
        qsizetype total = 0;
        for (const QString& line : lines) {
            lineLengths.append(TextCodec::encode(line, encoding).size());
            total += lineLengths.last();
        }
        if (lines.size() > 1)
            total += 2 * (lines.size() - 1);

        ProfileWriter writer;
        for (const Entry& e : m_entries) {
            if (e.lengthOf == LineSectionsHere) {
                writer.addNewSections(
                    [&](QByteArray& out) { writeLineSections(out, lines, lineLengths, encoding); },
                    total + m_lineFigures.size() * LineSectionBytes);
            } else if (e.lengthOf == LineFontSectionsHere) {
                writer.addNewSections([&](QByteArray& out) { writeLineFontSections(out, encoding); },
                                      lineFontSectionsBound());
            } else if (e.lengthOf == WholeText) {
                writer.setValue(e.section, e.key, QByteArray::number(total));
            } else {
                writer.setValue(e.section, e.key, TextCodec::encode(e.value, encoding));
            }
            if (encoding == TextEncoding::Utf8 && e.section == "System" && e.key == "Version")
                writer.setValue("System", "Charset", "UTF-8");
        }
        return writer.content();
    }

private:
    bool decidesEncoding(ValueKind kind) const
    {
        return kind == ValueKind::Document || (m_lastState && kind == ValueKind::FileName);
    }

    TextEncoding encodingFor(const QStringList& lines) const
    {
        const auto cp932
            = [](const QString& text) { return TextCodec::canEncode(text, TextEncoding::Cp932); };
        for (const Entry& e : m_entries) {
            if (decidesEncoding(e.kind) && !cp932(e.value))
                return TextEncoding::Utf8;
        }
        if (m_lineFigures.size() > 0 && !std::all_of(lines.begin(), lines.end(), cp932))
            return TextEncoding::Utf8;
        for (int r = 1; r <= m_tableRows; ++r) {
            const LineSettings row = m_table->row(r);
            for (const QString* text : {&row.FontName, &row.FontBold, &row.FontItalic, &row.FontUnderline,
                                        &row.FontStrikeout, &row.Effect, &row.Bai}) {
                if (!cp932(*text))
                    return TextEncoding::Utf8;
            }
        }
        return TextEncoding::Cp932;
    }

    // More than a line section holds besides its text: its name, keys and
    // numbers.
    static constexpr qsizetype LineSectionBytes = 160;
    // More than the line-font sections take: names, keys and numbers, and at
    // most three bytes for each UTF-16 unit of their texts.
    qsizetype lineFontSectionsBound() const
    {
        qsizetype bytes = 0;
        for (int r = 1; r <= m_tableRows; ++r) {
            const LineSettings row = m_table->row(r);
            bytes += 200
                + 3
                    * (row.FontName.size() + row.FontBold.size() + row.FontItalic.size()
                       + row.FontUnderline.size() + row.FontStrikeout.size() + row.Effect.size()
                       + row.Bai.size());
        }
        return bytes;
    }

    void writeLineSections(QByteArray& out, const QStringList& lines, const QVector<qsizetype>& lengths,
                           TextEncoding encoding) const
    {
        for (qsizetype i = 0; i < m_lineFigures.size(); ++i) {
            const LineFigures& f = m_lineFigures[i];
            ProfileWriter::appendSectionName(out, NumberedSection("Line", i + 1));
            // The marks keep the line's blanks and quotes from being trimmed.
            ProfileWriter::appendValue(
                out, "Line",
                TextCodec::encode(QLatin1Char('#') + lines.value(i) + QLatin1Char('#'), encoding));
            ProfileWriter::appendValue(out, "Length", qint64(lengths.value(i)));
            ProfileWriter::appendValue(out, "X", qint64(f.x));
            ProfileWriter::appendValue(out, "Y", qint64(f.y));
            ProfileWriter::appendValue(out, "Fs", qint64(f.size));
            ProfileWriter::appendValue(out, "Width", qint64(f.width));
            ProfileWriter::appendValue(out, "Height", qint64(f.height));
        }
    }

    void writeLineFontSections(QByteArray& out, TextEncoding encoding) const
    {
        const QStringList& colorNames = StandardColors::lineNames();
        const auto text = [&](QByteArrayView key, const QString& value) {
            ProfileWriter::appendValue(out, key, TextCodec::encode(value, encoding));
        };
        for (int r = 1; r <= m_tableRows; ++r) {
            const LineSettings row = m_table->row(r);
            ProfileWriter::appendSectionName(out, NumberedSection("Lfont", r));
            text("FontName", row.FontName);
            ProfileWriter::appendValue(out, "FontColor", qint64(colorNames.indexOf(row.FontColor)));
            text("FontBold", row.FontBold);
            text("FontItalic", row.FontItalic);
            text("FontUnderline", row.FontUnderline);
            text("FontStrikeout", row.FontStrikeout);
            text("Effect", row.Effect);
            text("Bai", row.Bai);
        }
    }

    // One copy of each section and key name, shared by every entry that uses
    // it.
    QByteArray name(QByteArrayView text)
    {
        const auto found = m_names.constFind(text.toByteArray());
        if (found != m_names.constEnd())
            return *found;
        return *m_names.insert(text.toByteArray());
    }

    static constexpr qsizetype NoLength = -2;
    static constexpr qsizetype WholeText = -1;
    static constexpr qsizetype LineSectionsHere = -3;
    static constexpr qsizetype LineFontSectionsHere = -4;
    struct Entry
    {
        QByteArray section;
        QByteArray key;
        QString value;
        qsizetype lengthOf;
        ValueKind kind;
    };
    bool m_lastState;
    std::deque<Entry> m_entries;
    QSet<QByteArray> m_names;
    QVector<LineFigures> m_lineFigures;
    const LineTable* m_table = nullptr;
    int m_tableRows = 0;
};

// A number as Windows' general format gives it: up to 15 significant digits,
// in ASCII digits, with the user's decimal separator where CP932 holds it.
QString generalNumber(double value, const QLocale& locale)
{
    QString text = QString::number(value, 'g', 15);
    const QString separator = locale.decimalPoint();
    if (separator != QLatin1String(".") && TextCodec::canEncode(separator, TextEncoding::Cp932))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

QString byteFigure(qint64 bytes)
{
    return QString::number(bytes) + QStringLiteral(" byte");
}

// The physical page as the printer reports it now; without those figures the
// printable area stands for the sheet.
void refreshPhysicalPage(Document& doc)
{
    const PhysicalPage sheet = ReadPhysicalPage(doc.printer());
    PageMetrics& m = doc.pageMetrics;
    m.PhysOffsetX = sheet.offsetX;
    m.PhysOffsetY = sheet.offsetY;
    m.PhysWidth = sheet.width;
    m.PhysHeight = sheet.height;
}

int lineScale(const Document& doc, int lineNumber)
{
    if (!doc.settings.CBlinefont)
        return doc.settings.cbai.position;
    return LineScale(doc.lineTable.row(lineNumber).Bai);
}

void addLineSections(Document& doc, SettingsEntries& out)
{
    const QStringList& lines = doc.settings.Memo1;
    ApplyDocumentFont(doc);
    const TextExtents extents = MeasureTextExtents(doc);
    Canvas& canvas = doc.printer().canvas();
    QVector<LineFigures> figures;
    figures.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const QString& line = lines[i];
        int size = FitLineSize(doc, line, lineScale(doc, number));
        if (doc.settings.RGSIZE == 0 && !doc.settings.CBlinefont)
            size = extents.MinSize;
        const LinePoint at = LinePosition(doc, line, size, number);
        canvas.setFontSize(size);
        const int width = canvas.textWidth(line);
        const int height = canvas.textHeight(line);
        int x = at.x;
        if (doc.settings.RGSET == 0)
            x = extents.MinX;
        else if (doc.settings.RGSET == 2)
            x = extents.MaxRight - width;

        figures.append(LineFigures{x, at.y, size, width, height});
    }
    out.addLineSections(std::move(figures));
}

// One key of the settings table, in the form its read rule reads back.
void addSettingRow(const Document& doc, const SettingRow& row, SettingsEntries& out)
{
    switch (row.read) {
    case ReadRule::FontName:
    case ReadRule::Text:
    case ReadRule::NotRead:
        out.add(row.section, row.key, SettingText(doc, row));
        break;
    case ReadRule::Color:
        out.addColor(row.section, row.key, static_cast<ColorValue>(SettingValue(doc, row)));
        break;
    default:
        out.add(row.section, row.key, SettingValue(doc, row));
        break;
    }
}

} // namespace

std::optional<QByteArray> SettingsFileContent(Document& doc, const QString& path)
{
    Printer& printer = doc.printer();
    const QStringList printers = printer.printers();
    const int printerIndex = printer.printerIndex();
    if (printerIndex < 0 || printerIndex >= printers.size())
        return std::nullopt;

    refreshPhysicalPage(doc);
    const int paperCode = printer.paperSize();
    const int paperSource = printer.paperSource();

    const DocumentSettings& s = doc.settings;
    const PageMetrics& m = doc.pageMetrics;
    // The user's locale, or the one the program was given.
    const QLocale locale;
    SettingsEntries out(IsLastStatePath(path));

    out.add("System", "Program", QStringLiteral("MIVRO"));
    out.add("System", "Version", QStringLiteral("4.3"));
    // As a Japanese Windows writes them, whatever the locale: CP932 holds
    // these, where some locales' own forms would make the file UTF-8.
    const QDateTime now = QDateTime::currentDateTime();
    out.add("System", "Date", now.date().toString(QStringLiteral("yyyy/MM/dd")));
    out.add("System", "Time", now.time().toString(QStringLiteral("H:mm:ss")));
    const QString drive = QDir::currentPath();
    const QStorageInfo storage(drive);
    out.add("System", "Drive", drive, ValueKind::FileName);
    out.add("System", "DiskSize", byteFigure(storage.isValid() ? storage.bytesTotal() : -1));
    out.add("System", "DiskFree", byteFigure(storage.isValid() ? storage.bytesFree() : -1));
    out.add("System", "Filename", path, ValueKind::FileName);

    out.add("File", "Save", doc.saveDialogFileName, ValueKind::FileName);
    out.add("File", "Open", doc.openDialogFileName, ValueKind::FileName);
    out.add("File", "File", doc.statusFileName, ValueKind::FileName);

    // Read back to find the printer again where its index moved.
    out.add("Printer", "Name", printers[printerIndex]);
    out.add("Printer", "Index", printerIndex);
    out.add("Printer", "PixX", printer.deviceCaps(DeviceCap::LogPixelsX).value_or(0));
    out.add("Printer", "PixY", printer.deviceCaps(DeviceCap::LogPixelsY).value_or(0));
    out.addBool("Printer", "Orientation", printer.orientation() == QPageLayout::Landscape);

    out.add("Paper", "Name", paperCode);
    out.add("Paper", "Source", paperSource);
    out.add("Paper", "SizeX", m.PhysWidth);
    out.add("Paper", "SizeY", m.PhysHeight);
    out.add("Paper", "OffsetX", m.PhysOffsetX);
    out.add("Paper", "OffsetY", m.PhysOffsetY);
    out.add("Paper", "Width", m.PageWidth);
    out.add("Paper", "Height", m.PageHeight);
    out.add("Paper", "Px", doc.printArea.Left);
    out.add("Paper", "Py", doc.printArea.Top);
    out.add("Paper", "Px2", doc.printArea.Right);
    out.add("Paper", "Py2", doc.printArea.Bottom);
    out.add("Paper", "Caption", doc.labels.value(QStringLiteral("Lpaper")), ValueKind::Notice);

    const QRect window = doc.view().windowGeometry();
    out.add("Form", "Left", window.left());
    out.add("Form", "Top", window.top());
    out.add("Form", "Width", window.width());
    out.add("Form", "Height", window.height());
    out.add("Form", "Pixelsperinch", doc.view().screenDpi());

    for (const SettingRow& row : FileSettingRows())
        addSettingRow(doc, row, out);
    // After the keys of the table: the last of its section.
    out.add("Prop", "Rb", generalNumber(doc.PreviewRatio, locale), ValueKind::Notice);

    out.add("Memo", "Count", s.Memo1.size());
    out.addTextLength("Memo", "Length");
    addLineSections(doc, out);

    for (const SettingRow& row : HandOrderedSettingRows())
        addSettingRow(doc, row, out);
    const int rows = doc.lineTable.visibleRows();
    out.add("LineFont", "Rowcount", rows + 1);
    out.addLineFontSections(doc.lineTable, rows);

    const bool anySlot = std::any_of(doc.customColorSlots.begin(), doc.customColorSlots.end(),
                                     [](const std::optional<QString>& c) { return c.has_value(); });
    if (anySlot) {
        for (int slot = 0; slot < 16; ++slot) {
            const QByteArray key = "Color" + QByteArray(1, static_cast<char>('A' + slot));
            const std::optional<QString>& text = doc.customColorSlots[static_cast<size_t>(slot)];
            out.add("Colors", key, text ? text->left(Document::ColorSlotLength) : QString());
        }
    }

    // This program's own section, which the Windows program passes over as
    // any section it does not know; written only once the tiling was changed.
    if (doc.tiles != TileSettings{}) {
        out.add("Tiles", "Sheet", TileSheetText(doc.tiles));
        out.add("Tiles", "Overlap", doc.tiles.overlap);
        out.addBool("Tiles", "Marks", doc.tiles.marks);
    }

    return out.content(s.Memo1);
}

bool SaveSettingsFile(Document& doc, const QString& path, QString* error)
{
    const std::optional<QByteArray> content = SettingsFileContent(doc, path);
    if (!content)
        return false;
    return WriteFileWithBackup(path, *content, BackupPath(path), error);
}
