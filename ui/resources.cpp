/*
 * Registers the resources through a function-local static, whose initialiser runs only once.
 */
#include "ui/resources.h"

#include <QtGlobal>

static int registerResources()
{
    Q_INIT_RESOURCE(resources);
    return 0;
}

void loadProgramResources()
{
    [[maybe_unused]] static const int once = registerResources();
}
