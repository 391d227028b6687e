#include "platform/familyweight.h"

#include <QHash>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

int lookUpFamilyWeight(const QString& name)
{
    if (name.isEmpty() || (!FcConfigGetCurrent() && !FcInit()))
        return 0;
    const QByteArray utf8 = name.toUtf8();
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts || fonts->nfont == 0)
        return 0;
    // The upright face of the named family nearest to a regular weight.
    int best = -1;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* first = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &first) == FcResultMatch
            && QString::fromUtf8(reinterpret_cast<const char*>(first)).compare(name, Qt::CaseInsensitive)
                == 0)
            return 0; // the name is a family of its own: Qt finds its faces
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        double weight = FC_WEIGHT_REGULAR;
        FcPatternGetDouble(font, FC_WEIGHT, 0, &weight);
        const int openType = FcWeightToOpenType(int(weight));
        if (slant == FC_SLANT_ROMAN && (best < 0 || std::abs(openType - 400) < std::abs(best - 400)))
            best = openType;
    }
    // A regular face needs no asking: Qt draws it already.
    return best < 0 || best == 400 ? 0 : best;
}

} // namespace

int familyWeight(const QString& name)
{
    // Drawing asks again whenever the font changes; the answer stays the same.
    static QHash<QString, int> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    const int weight = lookUpFamilyWeight(name);
    cache.insert(name, weight);
    return weight;
}
