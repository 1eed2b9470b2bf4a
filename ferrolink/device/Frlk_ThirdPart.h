#pragma once

#include "Frlk_WString.h"

#include <string>

// A software component a program is built from: name, version, licence and
// where its project and its source code are. Texts are wide, as the
// programs show them.
class Frlk_ThirdPart
{
public:
    // Licence kinds. Each known kind has a display name and a full text.
    // The two font licences have a name but no text here: a font's own
    // licence file comes with it (setLicenseText).
    enum LicenseType : int {
        LT_Unknown = 0,
        LT_Bsd3Clause = 4,
        LT_Lgpl3 = 5,
        LT_Mit = 6,
        LT_Ofl11 = 7,
        LT_Ufl10 = 8
    };

    Frlk_ThirdPart() = default;
    // The licence text is the full text of the licence kind, headed by the
    // component's copyright notice when one is given: below the title line
    // of the BSD and MIT texts, where their copies name the holder, above
    // the others.
    Frlk_ThirdPart(const Frlk_WString &name, const Frlk_WString &version, int licenseType,
                   const Frlk_WString &projectUrl, const Frlk_WString &customProjectSrcUrl = Frlk_WString(),
                   const Frlk_WString &copyrightNotice = Frlk_WString());

    // The licence text that came with the component (a font's licence
    // file) in place of the kind's; the copyright notice still heads it
    // unless the text already holds it.
    void setLicenseText(const Frlk_WString &text);

    const Frlk_WString &getName() const { return m_name; }
    const Frlk_WString &getVersion() const { return m_version; }
    int getLicenseType() const { return m_licenseType; }
    const Frlk_WString &getLicenseText() const { return m_licenseText; }
    const Frlk_WString &getProjectUrl() const { return m_projectUrl; }
    // Empty when the project address also leads to the source.
    const Frlk_WString &getCustomProjectSrcUrl() const { return m_customProjectSrcUrl; }

    // Display name of a licence kind; "Unknown licence" for others.
    static Frlk_WString licenseToString(int licenseType);
    // Full text of a licence kind; empty for others.
    static Frlk_WString licenseText(int licenseType);

private:
    static Frlk_WString withNotice(int licenseType, const Frlk_WString &text, const Frlk_WString &notice);

    Frlk_WString m_name;
    Frlk_WString m_version;
    int m_licenseType = LT_Unknown;
    Frlk_WString m_licenseText;
    Frlk_WString m_projectUrl;
    Frlk_WString m_customProjectSrcUrl;
    Frlk_WString m_copyrightNotice;
};
