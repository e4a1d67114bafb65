// Every process-lifetime object of the program, defined here in the order start-up needs
// them. C++ orders construction only inside one translation unit, so keeping them together
// makes construction run top to bottom and destruction in exact reverse. Constructors of
// these objects touch no other global.

#include "CommandLine.h"
#include "Logger.h"

// 1. The settings with their defaults, the font list and the key table.
// 2. The control-name registry.
// 3. The script host and its module name.
// 4. The logger.
Logger pLog;
// 5. The game object.
// 6. The GUI root and the gump texture cache.
// 7. The camera.
// 8. Characters, world items, lights, the map buffer pointer, particles, the scene batches,
//    the texture buffer.
// 9. The bone-name registry, the animation-name and body-part tables.
// 10. The corpse-equipment map and the script engine's trace target.
// 11. The data-file loaders.
// 12. The profiling timers (their construction calibrates them).
// 13. The command-line state.
CommandLine pCommandLine;
