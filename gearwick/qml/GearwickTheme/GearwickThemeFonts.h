#pragma once

// The font names the theme asks for that the loaded files spell otherwise.
namespace GearwickThemeFonts {

// The console role asks for "UbuntuMono" while the Ubuntu Mono files declare
// the family "Ubuntu Mono": maps the one name to the other in the font
// database. Call once on the GUI thread, before the first document that uses
// the theme is loaded; calling it again changes nothing.
void installFamilySubstitutions();

// The licence files that came with the font packages, as the theme's
// resources hold them beside the fonts.
inline constexpr const char poppinsLicenceFile[] = ":/qt/qml/GearwickTheme/Fonts/Poppins-OFL-1.1.txt";
inline constexpr const char ubuntuMonoLicenceFile[] = ":/qt/qml/GearwickTheme/Fonts/UbuntuMono-UFL-1.0.txt";

} // namespace GearwickThemeFonts
