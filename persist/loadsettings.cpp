#include "layout/pagegeometry.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documentview.h"
#include "model/editorstatus.h"
#include "model/linegrid.h"
#include "model/paperlabel.h"
#include "model/resets.h"
#include "model/settingstable.h"
#include "persist/profilereader.h"
#include "persist/profilevalues.h"
#include "persist/sectionnames.h"
#include "persist/settingsfile.h"
#include "platform/printer.h"
#include "platform/textcodec.h"
#include "render/preview.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Lines read between two repaints of the window.
constexpr int PaintedEvery = 1024;

// The settings read from one file, with the defaults and range rules of the
// fields that receive them.
class SettingsReader
{
public:
    explicit SettingsReader(QByteArrayView content)
        : m_profile(content)
    {
        const QByteArray charset = m_profile.string("System", "Charset", {});
        // A byte order mark, as some editors put before UTF-8 text, says as much as the key.
        m_encoding = ProfileReader::startsWithUtf8Bom(content)
                || charset.compare("UTF-8", Qt::CaseInsensitive) == 0
                || charset.compare("UTF8", Qt::CaseInsensitive) == 0
            ? TextEncoding::Utf8
            : TextEncoding::Cp932;
    }

    const ProfileReader& profile() const { return m_profile; }

    int integer(QByteArrayView section, QByteArrayView key, int current) const
    {
        const std::optional<QByteArray> v = m_profile.value(section, key);
        if (!v)
            return current;
        return parseProfileInteger(*v).value_or(current);
    }

    bool boolean(QByteArrayView section, QByteArrayView key, bool current) const
    {
        return integer(section, key, current ? 1 : 0) != 0;
    }

    // A radio group: below -1 is no choice, beyond the last entry the last.
    int radioIndex(QByteArrayView section, QByteArrayView key, int current, int count) const
    {
        return std::clamp(integer(section, key, current), -1, count - 1);
    }

    // A list: an index outside its entries leaves it without a choice.
    int listIndex(QByteArrayView section, QByteArrayView key, int current, int count) const
    {
        const int v = integer(section, key, current);
        return v >= 0 && v < count ? v : -1;
    }

    QString text(QByteArrayView section, QByteArrayView key, const QString& current) const
    {
        const std::optional<QByteArray> v = m_profile.value(section, key);
        return v ? TextCodec::decode(*v, m_encoding) : current;
    }

    // False when the value is there but is neither a colour name nor a number.
    bool color(QByteArrayView section, QByteArrayView key, ColorValue& field) const
    {
        const std::optional<QByteArray> v = m_profile.value(section, key);
        if (!v)
            return true;
        const std::optional<ColorValue> c = parseProfileColor(*v);
        if (!c)
            return false;
        field = *c;
        return true;
    }

    QString decode(QByteArrayView bytes) const { return TextCodec::decode(bytes, m_encoding); }

    // A value cut after its first bytes may end in part of a character; the
    // part is dropped rather than read as U+FFFD.
    QString decodeCut(QByteArrayView bytes) const
    {
        return decode(bytes.first(TextCodec::wholeCharactersLength(bytes, m_encoding)));
    }

private:
    ProfileReader m_profile;
    TextEncoding m_encoding = TextEncoding::Cp932;
};

QRect readWindowGeometry(const SettingsReader& r)
{
    // A negative value is no place for the window, and one past the largest
    // window a desktop can hold is none either: it takes the default.
    constexpr int largestWindow = 16777215;
    const auto read = [&](QByteArrayView key, int fallback) {
        const int v = r.integer("Form", key, fallback);
        return v < 0 || v > largestWindow ? fallback : v;
    };
    const int left = read("Left", 0);
    const int top = read("Top", 0);
    const int width = read("Width", 640);
    const int height = read("Height", 480);
    return QRect(left, top, width, height);
}

void readText(Document& doc, const SettingsReader& r, qsizetype contentSize)
{
    const bool plainLines = r.profile().value("System", "Version").value_or("4.3") == "2.0";
    // Lines past the last one the file holds would all be empty: a Count far
    // beyond it asks for nothing but time and memory.
    const qsizetype count
        = std::min({qsizetype(r.integer("Memo", "Count", 0)), MaxLinesForFileSize(contentSize),
                    r.profile().lastNumberedSection("Line")});
    QStringList lines;
    lines.reserve(std::max<qsizetype>(count, 0));
    for (qsizetype i = 1; i <= count; ++i) {
        if (i % PaintedEvery == 0)
            doc.dialogs().keepPainted();
        QByteArray value = r.profile().string(NumberedSection("Line", i), "Line", {});
        const bool cut = value.size() >= ProfileReader::MaxValueLength;
        if (!plainLines) {
            // The line is stored between two marks that keep its blanks and
            // quotes from being trimmed.
            value = value.size() < 2 ? QByteArray() : value.sliced(1, value.size() - 2);
        }
        lines.append(cut ? r.decodeCut(value) : r.decode(value));
    }
    doc.settings.Memo1 = lines;
}

void readLineRows(Document& doc, const SettingsReader& r)
{
    const QStringList& colorNames = StandardColors::lineNames();
    for (int row = 1; row <= doc.lineTable.visibleRows(); ++row) {
        if (row % PaintedEvery == 0)
            doc.dialogs().keepPainted();
        const QByteArray section = NumberedSection("Lfont", row);
        LineSettings s = doc.lineTable.row(row);
        s.FontName = r.text(section, "FontName", s.FontName);
        const int color = r.integer(section, "FontColor", static_cast<int>(colorNames.indexOf(s.FontColor)));
        s.FontColor = color >= 0 && color < colorNames.size() ? colorNames[color] : QString();
        s.FontBold = r.text(section, "FontBold", s.FontBold);
        s.FontItalic = r.text(section, "FontItalic", s.FontItalic);
        s.FontUnderline = r.text(section, "FontUnderline", s.FontUnderline);
        s.FontStrikeout = r.text(section, "FontStrikeout", s.FontStrikeout);
        s.Effect = r.text(section, "Effect", s.Effect);
        s.Bai = r.text(section, "Bai", s.Bai);
        doc.lineTable.setRow(row, s);
    }
}

std::optional<QString> readColorSlot(const SettingsReader& r, int slot)
{
    const QByteArray key = "Color" + QByteArray(1, static_cast<char>('A' + slot));
    const QString text = r.text("Colors", key, QStringLiteral("FFFFFFFF")).left(Document::ColorSlotLength);
    // An empty value takes the slot away; any other stays as it was written.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// One key of the settings table into its field, by the row's rule; false
// where a colour stops the read.
bool readSettingRow(Document& doc, const SettingsReader& r, const SettingRow& row)
{
    const QByteArrayView section(row.section);
    const QByteArrayView key(row.key);
    const int current = static_cast<int>(SettingValue(doc, row));
    switch (row.read) {
    case ReadRule::Number:
    case ReadRule::Flag:
        SetSettingValue(doc, row, r.integer(section, key, current));
        break;
    case ReadRule::Radio:
    case ReadRule::RadioOrFirst:
        SetSettingValue(doc, row, r.radioIndex(section, key, current, row.itemCount()));
        break;
    case ReadRule::List:
    case ReadRule::ListOrFirst:
        SetSettingValue(doc, row, r.listIndex(section, key, current, row.itemCount()));
        break;
    case ReadRule::StyleBits:
        SetSettingValue(doc, row, r.integer(section, key, 0) & 0xF);
        break;
    case ReadRule::FontName: {
        // A font without a face name is none: an empty name leaves the face as it is.
        const QString name = r.text(section, key, SettingText(doc, row));
        if (!name.isEmpty())
            SetSettingText(doc, row, name);
        break;
    }
    case ReadRule::Text:
        SetSettingText(doc, row, r.text(section, key, SettingText(doc, row)));
        break;
    case ReadRule::Color: {
        ColorValue color = static_cast<ColorValue>(SettingValue(doc, row));
        if (!r.color(section, key, color))
            return false;
        SetSettingValue(doc, row, color);
        break;
    }
    case ReadRule::NotRead:
        break;
    }
    return true;
}

// The section [Tiles]; a file without it gives the defaults.
TileSettings readTiles(const SettingsReader& r)
{
    TileSettings tiles;
    tiles = ParseTileSheet(QString::fromLatin1(r.profile().value("Tiles", "Sheet").value_or(QByteArray())),
                           tiles)
                .value_or(tiles);
    tiles.overlap = std::clamp(r.integer("Tiles", "Overlap", tiles.overlap), 0, TileSettings::MaximumOverlap);
    tiles.marks = r.boolean("Tiles", "Marks", tiles.marks);
    return tiles;
}

// The printer by its index, or by its name where a queue of that name now
// stands at another index: one added or deleted before it moved it along.
int storedPrinterIndex(const Printer& printer, const SettingsReader& r)
{
    const int index = r.integer("Printer", "Index", -1);
    const QString name = r.text("Printer", "Name", QString());
    const QStringList printers = printer.printers();
    if (name.isEmpty() || printers.value(index) == name)
        return index;
    const qsizetype named = printers.indexOf(name);
    return named >= 0 ? int(named) : index;
}

// Steps 2 to 15 of the read; false where a colour stops it.
bool readSettings(Document& doc, const SettingsReader& r, QByteArrayView content, const QString& path,
                  LoadMode mode, bool wasLandscape)
{
    Printer& printer = doc.printer();

    // System Program is not looked at: files of other programs are read all the same.
    printer.setPrinterIndex(storedPrinterIndex(printer, r));
    printer.setOrientation(r.boolean("Printer", "Orientation", wasLandscape) ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);

    if (mode == LoadMode::FullState) {
        doc.saveDialogFileName = r.text("File", "Save", doc.saveDialogFileName);
        doc.openDialogFileName = r.text("File", "Open", doc.openDialogFileName);
        doc.view().setWindowGeometry(readWindowGeometry(r));
    } else if (mode == LoadMode::OpenDocument) {
        doc.saveDialogFileName = path;
        doc.openDialogFileName = path;
    }

    const int paperCode = r.integer("Paper", "Name", 9);

    for (const SettingRow& row : FileSettingRows()) {
        const qint64 before = SettingValue(doc, row);
        if (!readSettingRow(doc, r, row))
            return false;
        // A new print range mode is chosen as a user's click would choose it.
        if (row.field == SettingField(&DocumentSettings::hani) && SettingValue(doc, row) != before)
            doc.view().settingChanged(QLatin1String(row.control));
        // The four mode indicators follow the mode at once.
        if (row.field == SettingField(&DocumentSettings::displayMode))
            doc.view().syncIndicators();
    }

    if (mode != LoadMode::SettingsOnly)
        readText(doc, r, content.size());

    for (const SettingRow& row : HandOrderedSettingRows())
        readSettingRow(doc, r, row);
    const int rowCount = std::max(1, r.integer("LineFont", "Rowcount", doc.lineTable.visibleRows() + 1));
    if (rowCount > 1) {
        SyncLineGrid(doc);
        readLineRows(doc, r);
    }

    for (int slot = 0; slot < 16; ++slot)
        doc.customColorSlots[static_cast<size_t>(slot)] = readColorSlot(r, slot);

    doc.tiles = readTiles(r);

    SetPrinterPaperSize(doc, paperCode);
    return true;
}

// Step 16: run whether the read got to its end or not.
void finishRead(Document& doc)
{
    DocumentSettings& s = doc.settings;
    for (const SettingRow& row : SettingRows()) {
        if ((row.read == ReadRule::ListOrFirst || row.read == ReadRule::RadioOrFirst)
            && SettingValue(doc, row) < 0)
            SetSettingValue(doc, row, 0);
    }

    DocumentView& view = doc.view();
    view.showTextPage();
    UpdateEditorStatus(doc);
    view.selectFontName(s.Font.Name);
    view.syncIndicators();

    UpdatePaperLabel(doc);
    ApplyDocumentFont(doc);
    UpdateMarginLimits(doc);
    UpdateSizeLimits(doc);
    ShowScaleLabels(doc);

    // The callers put the file name there afterwards.
    doc.setStatusFileName(QString());
    view.syncFontControls();
    ShowSettingRows(doc);

    doc.RepaintSuppressed = false;
    doc.dialogs().keepPainted();
    RenderPreview(doc);
}

} // namespace

qsizetype MaxLinesForFileSize(qsizetype bytes)
{
    // Every line a file holds takes far more than one byte; lines a file asks
    // for beyond that are not in it.
    return bytes;
}

bool LoadSettingsContent(Document& doc, QByteArrayView content, const QString& path, LoadMode mode)
{
    doc.RepaintSuppressed = true;
    const bool wasLandscape = doc.printer().orientation() == QPageLayout::Landscape;
    const SettingsReader reader(content);
    const bool result = readSettings(doc, reader, content, path, mode, wasLandscape);
    finishRead(doc);
    return result;
}

bool LoadSettingsFile(Document& doc, const QString& path, LoadMode mode)
{
    // Only a regular file is read: a device or a pipe may never end.
    if (!QFileInfo(path).isFile())
        return LoadSettingsContent(doc, {}, path, mode);
    // A file that is there but cannot be read is no empty document: taken as
    // one, the next save would put an empty sign in its place.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return LoadSettingsContent(doc, content, path, mode);
    }
    doc.RepaintSuppressed = true;
    finishRead(doc);
    return false;
}

bool SetPrinterPaperSize(Document& doc, int code)
{
    return doc.printer().setPaperSize(static_cast<qint16>(code));
}
