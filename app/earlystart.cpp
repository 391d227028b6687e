#include "app/earlystart.h"

#include <QLibraryInfo>
#include <dirent.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <string>

namespace {

// Links the plugins of the folder, each with the libraries it needs, as Qt
// will: the main thread's load then finds them loaded. They stay loaded, as
// Qt keeps its plugins.
void linkPlugins(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.ends_with(".so"))
            ::dlopen((folder + '/' + name).c_str(), RTLD_LAZY | RTLD_LOCAL);
    }
    ::closedir(dir);
}

// The folder of Qt's own image format plugins; none where other folders are
// searched too (QT_PLUGIN_PATH), whose plugins Qt may prefer.
std::string imageFormatsFolder()
{
    if (!qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH"))
        return {};
    return QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/imageformats";
}

} // namespace

EarlyStart::EarlyStart()
    : m_fonts(std::async(std::launch::async, [] { FcInit(); }))
    , m_printers(std::async(std::launch::async, readCupsDestinations))
    , m_imageFormats(std::async(std::launch::async, [folder = imageFormatsFolder()] {
        if (!folder.empty())
            linkPlugins(folder);
    }))
{ }

// A start that ends early (an error, a missing display) still waits for them,
// so that no thread outlives the program's own objects.
EarlyStart::~EarlyStart() = default;

void EarlyStart::waitForFonts()
{
    if (m_fonts.valid())
        m_fonts.get();
}

CupsDestinations EarlyStart::takePrinters()
{
    return m_printers.get();
}
