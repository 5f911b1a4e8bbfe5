#pragma once
// Reading "BJhelp.txt": the help viewer shows the whole file, the welcome screen its start.
#include <QString>

namespace bj {

inline constexpr char kHelpFileName[] = "BJhelp.txt";
// The copy compiled into the program, used when the working folder has no usable file.
inline constexpr char kBuiltInHelpFile[] = ":/BJhelp.txt";
// The welcome screen shows exactly this many characters from the start of the file.
inline constexpr int kWelcomeLength = 1341;

// The whole help file, one byte per character. The file in the working folder wins;
// a missing one, or one too short to hold the welcome text, gives the built-in copy.
QString ReadHelpFile();

// What the help viewer shows: the file without its last character (its final line break).
QString ReadHelpText();

// The first kWelcomeLength characters of the help file.
QString ReadWelcomeText();

}  // namespace bj
