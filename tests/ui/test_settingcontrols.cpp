/*
 * Checks the settings table against the controls the window builds from it. Two tests walk the
 * rows that sit on a page, find each control by the row's control name and compare it with what
 * the document answers for the same row; the last picks two rows by name. The first test looks at
 * kind, item count, range and value. The others show a document value in the control, change the
 * document alone and read the control back, so the old value can only return by way of the
 * control.
 */
#include "model/document.h"
#include "model/documentview.h"
#include "model/settingstable.h"
#include "tests/support/testwindow.h"
#include "ui/settingcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Rows whose control is no widget of the pages: the mode is a menu entry, the
// document font's colour lives in the font dialog.
bool onAPage(const SettingRow& row)
{
    return QLatin1String(row.control) != QLatin1String("Mmode0")
        && QLatin1String(row.control) != QLatin1String("FontDialog1");
}

} // namespace

TEST(SettingControls, EveryRowHasItsControlWithTheRowsItemsAndRange)
{
    TestWindow w(false);
    const Document& doc = w->document();
    for (const SettingRow& row : SettingRows()) {
        if (!onAPage(row))
            continue;
        SCOPED_TRACE(row.control);
        QWidget* control = w.child(row.control);
        // The switch calls through this pointer, so a missing control has to end the test here;
        // the rows after it then go unchecked.
        ASSERT_NE(control, nullptr);
        switch (row.kind) {
        case SettingKind::RadioGroup:
            EXPECT_EQ(control->findChildren<QRadioButton*>().size(), row.itemCount());
            break;
        case SettingKind::ListIndex:
            EXPECT_EQ(qobject_cast<QComboBox*>(control)->count(), row.itemCount());
            break;
        case SettingKind::NumberBox: {
            auto* box = qobject_cast<QSpinBox*>(control);
            ASSERT_NE(box, nullptr);
            // The expected range is worked out with the document at hand, whereas a scroll bar is
            // held to the row's own fixed minimum and maximum.
            EXPECT_EQ(std::make_pair(box->minimum(), box->maximum()), ControlRange(doc, row));
            EXPECT_EQ(box->value(), SettingValue(doc, row));
            break;
        }
        case SettingKind::ScrollBar: {
            auto* bar = qobject_cast<QScrollBar*>(control);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(std::make_pair(bar->minimum(), bar->maximum()),
                      std::make_pair(row.minimum, row.maximum));
            EXPECT_EQ(bar->value(), SettingValue(doc, row));
            break;
        }
        case SettingKind::CheckBox:
            EXPECT_NE(qobject_cast<QCheckBox*>(control), nullptr);
            break;
        case SettingKind::StyleBoxes:
            EXPECT_EQ(control->findChildren<QCheckBox*>().size(), 4);
            break;
        case SettingKind::Text:
            EXPECT_NE(qobject_cast<QLineEdit*>(control), nullptr);
            break;
        case SettingKind::Label:
            EXPECT_NE(qobject_cast<QLabel*>(control), nullptr);
            break;
        case SettingKind::Color:
            // The cast goes to the base class, so any kind of button passes.
            EXPECT_NE(qobject_cast<QAbstractButton*>(control), nullptr);
            break;
        }
    }
}

TEST(SettingControls, ShowingAValueIsQuietAndTakingItBackGivesTheSameValue)
{
    TestWindow w(false);
    Document& doc = w->document();
    for (const SettingRow& row : SettingRows()) {
        if (!onAPage(row) || row.kind == SettingKind::Color || row.kind == SettingKind::Label)
            continue;
        SCOPED_TRACE(row.control);
        if (row.kind == SettingKind::Text)
            SetSettingText(doc, row, QStringLiteral("IPAGothic"));
        else if (row.hasRange())
            SetSettingValue(doc, row, row.maximum);
        else
            SetSettingValue(doc, row, 42);
        // Read back from the document and not assumed: whatever it made of the maximum or of 42 is
        // what the control has to give back.
        const QString text = SettingText(doc, row);

        QWidget* control = w.child(row.control);
        // findChildren() leaves out the object it is called on, so the control is added by hand.
        // Group controls signal through the buttons inside them, single ones through themselves.
        QList<QObject*> watched{control};
        watched += control->findChildren<QObject*>();
        int emitted = 0;
        for (QObject* o : watched) {
            if (auto* box = qobject_cast<QSpinBox*>(o))
                QObject::connect(box, &QSpinBox::valueChanged, [&] { ++emitted; });
            if (auto* box = qobject_cast<QComboBox*>(o))
                QObject::connect(box, &QComboBox::currentIndexChanged, [&] { ++emitted; });
            if (auto* button = qobject_cast<QAbstractButton*>(o))
                QObject::connect(button, &QAbstractButton::toggled, [&] { ++emitted; });
            if (auto* bar = qobject_cast<QScrollBar*>(o))
                QObject::connect(bar, &QScrollBar::valueChanged, [&] { ++emitted; });
        }
        // The counters are connected before this call, so a signal sent while the value is being
        // shown makes emitted more than 0.
        doc.view().showSetting(QLatin1String(row.control));
        EXPECT_EQ(emitted, 0);

        // Away and back through the control.
        if (row.kind == SettingKind::Text)
            SetSettingText(doc, row, QString());
        else
            SetSettingValue(doc, row, ResetValue(doc, row));
        // The document now holds the reset value or an empty text, and showSetting() has not run
        // since, so the control should still show the earlier value.
        TakeSettingFromControl(*w, doc, row);
        EXPECT_EQ(SettingText(doc, row), text);
    }
}

TEST(SettingControls, ARadioGroupOrListWithoutAChoiceShowsNone)
{
    TestWindow w(false);
    w->buildAllPages();
    Document& doc = w->document();
    for (const char* name : {"hani", "waku"}) {
        SCOPED_TRACE(name);
        const SettingRow& row = *FindSetting(QLatin1String(name));
        // -1 means no choice. It is shown, the document is moved to 0, and taking the control back
        // must give -1 again; a control that had settled on its first item would give 0.
        SetSettingValue(doc, row, -1);
        doc.view().showSetting(QLatin1String(name));
        SetSettingValue(doc, row, 0);
        TakeSettingFromControl(*w, doc, row);
        EXPECT_EQ(SettingValue(doc, row), -1);
    }
}
