/*
 * Converts between Windows paper codes and Qt page sizes, with Folio handled by hand and 256 for
 * whatever has no code.
 */
#include "platform/papersizes.h"

#include <QSizeF>

std::optional<QPageSize> pageSizeForPaperCode(int code)
{
    if (code == CustomPaperCode || code < 1)
        return std::nullopt;
    // Qt knows no size of its own for Folio (8½ × 13 in).
    if (code == 14)
        return QPageSize(QSizeF(8.5, 13.0), QPageSize::Inch, QStringLiteral("Folio"), QPageSize::ExactMatch);
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom)
        return std::nullopt;
    return QPageSize(id);
}

int paperCodeForPageSize(const QPageSize& size)
{
    if (!size.isValid())
        return CustomPaperCode;
    const int code = size.windowsId();
    return code > 0 && code != CustomPaperCode ? code : CustomPaperCode;
}

int reportedPaperCode(int lastSetCode, const QPageSize& current)
{
    // Zero means no code was set.
    if (lastSetCode > 0) {
        const auto size = pageSizeForPaperCode(lastSetCode);
        // Equivalence compares the dimensions in points, so two codes of the same size both keep
        // their own number.
        if (size && size->isEquivalentTo(current))
            return lastSetCode;
    }
    return paperCodeForPageSize(current);
}
