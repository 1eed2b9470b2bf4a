#pragma once

// The font names the theme asks for that the loaded files spell otherwise.
namespace GearwickThemeFonts {

// The console role asks for "UbuntuMono" while the Ubuntu Mono files declare
// the family "Ubuntu Mono": maps the one name to the other in the font
// database. Call once on the GUI thread, before the first document that uses
// the theme is loaded; calling it again changes nothing.
void installFamilySubstitutions();

} // namespace GearwickThemeFonts
