/*
 * Checks what selectKeepingPaper carries over when another printer is chosen. The test printer
 * resets paper code and orientation whenever its index changes, so whatever matches the old
 * printer afterwards was put there again by the method under test.
 */
#include "platform/papersizes.h"
#include "tests/support/testprinter.h"

#include <gtest/gtest.h>

namespace {

// Two printers, the second of which takes no paper codes but sizes; each
// keeps its own paper, as separate queues do.
class TwoPrinters : public TestPrinter
{
public:
    TwoPrinters()
    {
        setPrinterNames({QStringLiteral("Codes"), QStringLiteral("Sizes only")}, 0);
        setPrinterIndex(0);
    }
    // The qualified call for the paper goes past the override below, which would refuse a code on
    // the second printer. The page sizes in m_size are left alone, so they outlast a change of
    // printer.
    void setPrinterIndex(int index) override
    {
        TestPrinter::setPrinterIndex(index);
        // A printer just chosen has its own paper and orientation.
        TestPrinter::setPaperSize(index == 0 ? 9 : 1);
        setOrientation(QPageLayout::Portrait);
    }
    // On the second printer the test of the index fails first, so the code is refused with false
    // and the paper stays as it was.
    bool setPaperSize(int code) override { return printerIndex() == 0 && TestPrinter::setPaperSize(code); }
    QPageSize pageSizeOfPaper() const override { return m_size[printerIndex()]; }
    void setPageSizeOfPaper(const QPageSize& size) override { m_size[printerIndex()] = size; }

private:
    QPageSize m_size[2] = {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)};
};

} // namespace

TEST(PrinterPaper, ANewPrinterTakesTheCodeOrElseTheSizeOfThePaper)
{
    struct Case
    {
        const char* name;
        int from;
        int code;
        int to;
        int codeAfter;
        QPageSize::PageSizeId sizeAfter;
    };
    const Case cases[] = {
        {"the code is taken", 1, 11, 0, 11, QPageSize::A4},
        {"no code: the size", 0, 11, 1, 1, QPageSize::A5},
        {"a custom paper goes by its size", 0, CustomPaperCode, 1, 1, QPageSize::A5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoPrinters printer;
        printer.setPrinterIndex(c.from);
        // Called on the base class so that the starting printer can hold the code even where the
        // override refuses it.
        printer.TestPrinter::setPaperSize(c.code);
        printer.setPageSizeOfPaper(QPageSize(QPageSize::A5));
        printer.setOrientation(QPageLayout::Landscape);

        printer.selectKeepingPaper(c.to);
        EXPECT_EQ(printer.printerIndex(), c.to);
        EXPECT_EQ(printer.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(printer.paperSize(), c.codeAfter);
        // In the first case the code is accepted, so the first printer keeps its own A4. In the
        // other two A5 is carried over and the code stays at the 1 set by the change of printer.
        EXPECT_EQ(printer.pageSizeOfPaper().id(), c.sizeAfter);
    }
}

TEST(PrinterPaper, ChoosingTheCurrentPrinterChangesNothing)
{
    TwoPrinters printer;
    printer.TestPrinter::setPaperSize(11);
    printer.setOrientation(QPageLayout::Landscape);
    // Going through setPrinterIndex(0) alone would bring back code 9 and portrait.
    printer.selectKeepingPaper(0);
    EXPECT_EQ(printer.paperSize(), 11);
    EXPECT_EQ(printer.orientation(), QPageLayout::Landscape);
}
