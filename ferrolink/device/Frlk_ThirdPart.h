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
    enum LicenseType : int {
        LT_Unknown = 0,
        LT_Bsd3Clause = 4,
        LT_Lgpl3 = 5,
        LT_Mit = 6
    };

    Frlk_ThirdPart() = default;
    // The licence text is the full text of the licence kind.
    Frlk_ThirdPart(const Frlk_WString &name, const Frlk_WString &version, int licenseType,
                   const Frlk_WString &projectUrl, const Frlk_WString &customProjectSrcUrl = Frlk_WString());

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
    Frlk_WString m_name;
    Frlk_WString m_version;
    int m_licenseType = LT_Unknown;
    Frlk_WString m_licenseText;
    Frlk_WString m_projectUrl;
    Frlk_WString m_customProjectSrcUrl;
};
