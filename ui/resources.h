#pragma once

// Makes the program's bundled pictures and help pages available under
// ":/mivro/". The core library holds them; a static library's resources
// must be registered by hand. Safe to call any number of times.
void loadProgramResources();
