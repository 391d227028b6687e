#pragma once

#include <QPageSize>
#include <optional>

// Windows paper size codes (dmPaperSize) and Qt page sizes. Custom sizes are 256.
inline constexpr int CustomPaperCode = 256;

// The page size a paper code stands for; nullopt for codes no size is known for.
std::optional<QPageSize> pageSizeForPaperCode(int code);

// The paper code of a page size: its Windows code, 256 for any other size.
int paperCodeForPageSize(const QPageSize& size);

// The code a printer reports: the code it was last given while its page size
// is still the one that code stands for (so 17, 11 × 17 in, stays 17 rather
// than becoming the Tabloid code 3), otherwise the code of the page size.
int reportedPaperCode(int lastSetCode, const QPageSize& current);
