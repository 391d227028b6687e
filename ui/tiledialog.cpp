/*
 * Lets the user choose how a large sheet is split over printed pages and shows the outcome
 * meanwhile. The constructor fills the controls from the initial settings and then connects them
 * to update(), which reads them back through tiles(), has PlanTiles work out the split and hands
 * the plan, with a picture of the sheet, to the preview. The controls alone hold the choice, so
 * the caller reads tiles() once the dialog is accepted.
 */
#include "ui/tiledialog.h"

#include "render/tiling.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The pasted sheets, their shared strips shaded, and the large sheet with
// the sign on it where it comes to lie.
class TilePreview : public QWidget
{
public:
    explicit TilePreview(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("PBtiles"));
        setMinimumSize(260, 260);
    }
    static constexpr int SheetSide = 400;
    void setPlan(const TilePlan& plan, const QImage& sheet)
    {
        m_plan = plan;
        m_sheet = sheet;
        QWidget::update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const QSize poster = m_plan.poster();
        // A poster without area shows only the background; the division below needs sides above
        // zero.
        if (poster.isEmpty())
            return;
        // The tighter side sets the scale, with 8 pixels kept free, and the poster is centred. A
        // 504 by 1008 poster in a 260 by 260 widget gets k = min(0.5, 0.25) = 0.25 and starts at
        // (67, 4). After this, coordinates are the poster's own.
        const double k = std::min((width() - 8.0) / poster.width(), (height() - 8.0) / poster.height());
        painter.translate((width() - k * poster.width()) / 2.0, (height() - k * poster.height()) / 2.0);
        painter.scale(k, k);
        painter.fillRect(QRect(QPoint(0, 0), poster), Qt::white);
        const QRectF sheet(m_plan.sheetOrigin, QSizeF(m_plan.virtualSheet) * m_plan.scale);
        if (!m_sheet.isNull())
            painter.drawImage(sheet, m_sheet);
        const QSize step = m_plan.step();
        const QColor strip(70, 120, 220, 60);
        // Starts at 1 because the first column shares no strip on its left: three columns give
        // strips at one and two steps. The tint is translucent, so crossings with the row strips
        // come out darker.
        for (int c = 1; c < m_plan.columns; ++c)
            painter.fillRect(QRect(c * step.width(), 0, m_plan.overlap.width(), poster.height()), strip);
        for (int r = 1; r < m_plan.rows; ++r)
            painter.fillRect(QRect(0, r * step.height(), poster.width(), m_plan.overlap.height()), strip);
        // Width 0 is a cosmetic pen: one pixel wide whatever the scale.
        painter.setPen(QPen(QColor(30, 70, 170), 0));
        for (int tile = 1; tile <= m_plan.count(); ++tile)
            painter.drawRect(
                QRect(QPoint(m_plan.columnOf(tile) * step.width(), m_plan.rowOf(tile) * step.height()),
                      m_plan.content.size()));
        painter.setPen(QPen(Qt::red, 0, Qt::DashLine));
        painter.drawRect(sheet);
    }

private:
    QImage m_sheet;
    TilePlan m_plan;
};

TileDialog::TileDialog(const TileSettings& initial, const PageMetrics& page,
                       const Dialogs::TileSheetPainter& sheet, QWidget* parent)
    : QDialog(parent)
    , m_page(page)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("TileDialog"));
    setWindowTitle(QStringLiteral("分割印刷"));

    auto* byPaper = new QRadioButton(QStringLiteral("大きな用紙(&P)"), this);
    byPaper->setObjectName(QStringLiteral("RBtilePaper"));
    auto* byGrid = new QRadioButton(QStringLiteral("用紙の枚数(&G)"), this);
    byGrid->setObjectName(QStringLiteral("RBtileGrid"));
    m_kind = new QButtonGroup(this);
    // tiles() and update() tell the kinds apart by these ids; 1 is the grid.
    m_kind->addButton(byPaper, 0);
    m_kind->addButton(byGrid, 1);

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("CBtilePaper"));
    m_paper->addItems(TilePapers());
    m_columns = new QSpinBox(this);
    m_columns->setObjectName(QStringLiteral("SEtileColumns"));
    m_rows = new QSpinBox(this);
    m_rows->setObjectName(QStringLiteral("SEtileRows"));
    // Ranges must be set before the values below, as setValue clamps: an initial 0 columns shows
    // as 1.
    for (QSpinBox* box : {m_columns, m_rows})
        box->setRange(1, TileSettings::MaximumSheets);
    m_overlap = new QSpinBox(this);
    m_overlap->setObjectName(QStringLiteral("SEtileOverlap"));
    m_overlap->setRange(0, TileSettings::MaximumOverlap);
    m_overlap->setSuffix(QStringLiteral(" mm"));
    m_marks = new QCheckBox(QStringLiteral("切り取りとのりしろの印を付ける(&M)"), this);
    m_marks->setObjectName(QStringLiteral("CBtileMarks"));

    auto* grid = new QHBoxLayout;
    grid->addWidget(m_columns);
    grid->addWidget(new QLabel(QStringLiteral("×"), this));
    grid->addWidget(m_rows);
    grid->addWidget(new QLabel(QStringLiteral("枚（横 × 縦）"), this));
    grid->addStretch();
    auto* form = new QFormLayout;
    form->addRow(byPaper, m_paper);
    form->addRow(byGrid, grid);
    auto* overlapLabel = new QLabel(QStringLiteral("のりしろ(&O)"), this);
    overlapLabel->setBuddy(m_overlap);
    form->addRow(overlapLabel, m_overlap);
    form->addRow(m_marks);

    m_preview = new TilePreview(this);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Ltiles"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("印刷(&P)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_count);
    layout->addWidget(buttons);

    (initial.byGrid() ? byGrid : byPaper)->setChecked(true);
    // tiles() leaves the paper empty for a grid, so the box then gets the default paper, ready for
    // a switch. A name not in the list leaves the selection as it was.
    m_paper->setCurrentText(initial.byGrid() ? TileSettings{}.paper : initial.paper);
    m_columns->setValue(initial.columns);
    m_rows->setValue(initial.rows);
    m_overlap->setValue(initial.overlap);
    m_marks->setChecked(initial.marks);

    // Connected after the filling above, so that no plan is made from half-filled controls; the
    // call at the end makes the first one.
    connect(m_kind, &QButtonGroup::idClicked, this, [this] { update(); });
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] { update(); });
    for (QSpinBox* box : {m_columns, m_rows, m_overlap})
        connect(box, &QSpinBox::valueChanged, this, [this] { update(); });
    update();
}

// An empty paper stands for the grid. Columns and rows are returned in both cases, even while
// their boxes are disabled.
TileSettings TileDialog::tiles() const
{
    TileSettings tiles;
    tiles.paper = m_kind->checkedId() == 1 ? QString() : m_paper->currentText();
    tiles.columns = m_columns->value();
    tiles.rows = m_rows->value();
    tiles.overlap = m_overlap->value();
    tiles.marks = m_marks->isChecked();
    return tiles;
}

// Hides QWidget::update(), which is not virtual, so Qt's own repaint requests do not come through
// here. It changes no value that is connected back to it, so it does not call itself.
void TileDialog::update()
{
    const bool byGrid = m_kind->checkedId() == 1;
    m_paper->setEnabled(!byGrid);
    m_columns->setEnabled(byGrid);
    m_rows->setEnabled(byGrid);
    const TilePlan plan = PlanTiles(m_page, tiles());
    // Without a sheet painter the image is null, and the preview still draws the strips, the tiles
    // and the sheet's outline.
    m_preview->setPlan(plan, m_sheet ? m_sheet(tiles(), TilePreview::SheetSide) : QImage());
    m_count->setText(QStringLiteral("%1 枚（横 %2 × 縦 %3）に印刷します。")
                         .arg(plan.count())
                         .arg(plan.columns)
                         .arg(plan.rows));
}
