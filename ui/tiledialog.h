#pragma once

#include "model/dialogs.h"
#include "model/pagemetrics.h"
#include "model/tilesettings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TilePreview;

// "分割印刷": the large sheet (a paper or columns × rows of the printer's
// sheet), the shared strip and the marks, with the tiling drawn over the sheet.
class TileDialog : public QDialog
{
public:
    TileDialog(const TileSettings& initial, const PageMetrics& page, const Dialogs::TileSheetPainter& sheet,
               QWidget* parent);

    TileSettings tiles() const;

private:
    void update();

    QButtonGroup* m_kind;
    QComboBox* m_paper;
    QSpinBox* m_columns;
    QSpinBox* m_rows;
    QSpinBox* m_overlap;
    QCheckBox* m_marks;
    TilePreview* m_preview;
    QLabel* m_count;
    PageMetrics m_page;
    Dialogs::TileSheetPainter m_sheet;
};
