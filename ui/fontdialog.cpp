/*
 * Builds the font dialog from a request and reads its controls back as a choice. The constructor
 * sets each control before it connects the change signals, then calls showSample() once, so the
 * first sample is drawn from complete values. From then on a change of any control leads to
 * showSample(), which takes its values from choice(), the same method that gives the dialog's
 * result, so sample and result agree. The row number of the style list is a small code shared by
 * styleNames(), styleRow() and choice().
 */
#include "ui/fontdialog.h"

#include "model/colors.h"
#include "platform/canvas.h"
#include "ui/colorlist.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// "@" marks the vertical form of the face after it.
QString familyOf(const QString& face)
{
    // Only one leading "@" is dropped: "@Arial" becomes "Arial", and "Arial" comes back unchanged.
    return face.startsWith(QLatin1Char('@')) ? face.mid(1) : face;
}

bool scalable(const QString& face)
{
    // The database is asked about the plain family, while the list keeps the face as given, with
    // its "@".
    const QString family = familyOf(face);
    // A face the font database does not know is one the printer offers; it
    // stays, as the program draws with whatever face is chosen.
    return !QFontDatabase::hasFamily(family) || QFontDatabase::isScalable(family);
}

// The style list: regular, italic, bold, bold italic.
const QStringList& styleNames()
{
    // The order is what styleRow() and choice() count on; an entry moved here would make the
    // dialog report another style than the one picked.
    static const QStringList names{QStringLiteral("標準"), QStringLiteral("斜体"), QStringLiteral("太字"),
                                   QStringLiteral("太字 斜体")};
    return names;
}

int styleRow(FontStyles style)
{
    // Bold italic gives 2 + 1 = 3, the last entry, and bold alone gives 2. Underline and
    // strike-out have their own check boxes and do not count.
    return (style.testFlag(FontStyle::Bold) ? 2 : 0) + (style.testFlag(FontStyle::Italic) ? 1 : 0);
}

} // namespace

FontDialog::FontDialog(const Dialogs::FontRequest& request, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(QStringLiteral("フォント"));
    auto* grid = new QGridLayout(this);

    auto* faceLabel = new QLabel(QStringLiteral("フォント名(&F):"), this);
    m_faces = new QListWidget(this);
    m_faces->setObjectName(QStringLiteral("FontDialogFaces"));
    for (const QString& face : request.faces) {
        // A face left out here cannot be found by the search for the requested name below either.
        if (scalable(face))
            m_faces->addItem(face);
    }
    faceLabel->setBuddy(m_faces);
    const QList<QListWidgetItem*> current = m_faces->findItems(request.name, Qt::MatchExactly);
    // Without a match no row is made current here, and while none is current choice() returns an
    // empty name.
    if (!current.isEmpty())
        m_faces->setCurrentItem(current.first());
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(m_faces, 1, 0, 3, 1);

    auto* styleLabel = new QLabel(QStringLiteral("スタイル(&Y):"), this);
    m_styles = new QListWidget(this);
    m_styles->setObjectName(QStringLiteral("FontDialogStyles"));
    m_styles->addItems(styleNames());
    m_styles->setCurrentRow(styleRow(request.style));
    styleLabel->setBuddy(m_styles);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(m_styles, 1, 1);

    auto* sizeLabel = new QLabel(QStringLiteral("サイズ(&S):"), this);
    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("FontDialogSize"));
    // The range has to come before the value: a spin box starts with an upper limit of 99 and
    // would cut a request of 120 down to it. A request of 0 is raised to 1.
    m_size->setRange(1, 1638);
    m_size->setValue(request.size);
    sizeLabel->setBuddy(m_size);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(m_size, 1, 2, Qt::AlignTop);

    auto* effects = new QGroupBox(QStringLiteral("文字飾り"), this);
    auto* effectsLayout = new QVBoxLayout(effects);
    m_strikeOut = new QCheckBox(QStringLiteral("取り消し線(&K)"), effects);
    m_strikeOut->setChecked(request.style.testFlag(FontStyle::StrikeOut));
    m_underline = new QCheckBox(QStringLiteral("下線(&U)"), effects);
    m_underline->setChecked(request.style.testFlag(FontStyle::Underline));
    auto* colorLabel = new QLabel(QStringLiteral("色(&C):"), effects);
    // The names before Custom are the fixed colours, so row i of the list and
    // StandardColors::value(i) belong together.
    QStringList colors = StandardColors::names().mid(0, StandardColors::Custom);
    int colorRow = -1;
    for (int i = 0; i < StandardColors::Custom; ++i) {
        if (StandardColors::value(i) == request.color)
            colorRow = i;
    }
    if (colorRow < 0) {
        // A colour of the colour dialog: kept as the last entry.
        m_otherColor = request.color;
        // This entry gets the index Custom, the first one that choice() does not look up in the
        // table but answers with m_otherColor.
        colors.append(StandardColors::names().at(StandardColors::Custom));
        colorRow = StandardColors::Custom;
    }
    m_color = new ColorList(colors, effects);
    m_color->setObjectName(QStringLiteral("FontDialogColor"));
    m_color->setCurrentIndex(colorRow);
    colorLabel->setBuddy(m_color);
    effectsLayout->addWidget(m_strikeOut);
    effectsLayout->addWidget(m_underline);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(m_color);
    grid->addWidget(effects, 2, 1, 2, 1);

    auto* sampleBox = new QGroupBox(QStringLiteral("サンプル"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    m_sample = new QLabel(QStringLiteral("Aaあぁアァ亜宇"), sampleBox);
    m_sample->setObjectName(QStringLiteral("FontDialogSample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(200, 60);
    sampleLayout->addWidget(m_sample);
    grid->addWidget(sampleBox, 2, 2, 2, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 4, 0, 1, 3);

    connect(m_faces, &QListWidget::currentRowChanged, this, &FontDialog::showSample);
    connect(m_styles, &QListWidget::currentRowChanged, this, &FontDialog::showSample);
    connect(m_size, &QSpinBox::valueChanged, this, &FontDialog::showSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontDialog::showSample);
    connect(m_strikeOut, &QCheckBox::toggled, this, &FontDialog::showSample);
    connect(m_color, &QComboBox::currentIndexChanged, this, &FontDialog::showSample);
    // The values above were set before the connections, so nothing has drawn the sample yet.
    showSample();
}

// Only reads the controls, so it can be called while the dialog is open and also after it was
// accepted, as long as the object exists.
Dialogs::FontChoice FontDialog::choice() const
{
    Dialogs::FontChoice chosen;
    chosen.name = m_faces->currentItem() ? m_faces->currentItem()->text() : QString();
    // No current row is -1 and counts as row 0, the regular style.
    const int style = qMax(0, m_styles->currentRow());
    // Reverses styleRow(): row 3 is bold (3 >= 2) and italic (3 % 2 == 1), row 1 is italic only.
    chosen.style.setFlag(FontStyle::Bold, style >= 2);
    chosen.style.setFlag(FontStyle::Italic, style % 2 == 1);
    chosen.style.setFlag(FontStyle::Underline, m_underline->isChecked());
    chosen.style.setFlag(FontStyle::StrikeOut, m_strikeOut->isChecked());
    const int color = m_color->currentIndex();
    // The index Custom, and -1 for no entry, both give the colour kept at opening, which stays 0
    // if the request's colour was in the list.
    chosen.color = color >= 0 && color < StandardColors::Custom ? StandardColors::value(color) : m_otherColor;
    chosen.size = m_size->value();
    return chosen;
}

void FontDialog::showSample()
{
    const Dialogs::FontChoice chosen = choice();
    // The sample uses the plain family; the chosen name itself keeps its "@".
    QFont font(familyOf(chosen.name));
    font.setBold(chosen.style.testFlag(FontStyle::Bold));
    font.setItalic(chosen.style.testFlag(FontStyle::Italic));
    font.setUnderline(chosen.style.testFlag(FontStyle::Underline));
    font.setStrikeOut(chosen.style.testFlag(FontStyle::StrikeOut));
    // The sample stays within its box, whatever the size.
    font.setPointSize(qBound(8, chosen.size, 28));
    // A chosen size of 72 is shown at 28 points and one of 4 at 8, while choice() still reports 72
    // or 4.
    m_sample->setFont(font);
    // Starts from the label's present palette so that only the text colour changes.
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, toQColor(chosen.color));
    m_sample->setPalette(palette);
}
