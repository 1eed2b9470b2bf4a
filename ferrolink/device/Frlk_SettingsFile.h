#pragma once

#include <string>
#include <utility>
#include <vector>

// The library's own small settings file: "key=value" lines. Saving writes a
// temporary file beside it and renames it over the old one, so a failed
// save never leaves a half-written file.
class Frlk_SettingsFile
{
public:
    // ferrolink/ferrolink.conf in $XDG_CONFIG_HOME, else in ~/.config;
    // empty when neither is known.
    static std::string defaultPath();

    explicit Frlk_SettingsFile(std::string path);

    const std::string &path() const { return m_path; }
    // False when the file is missing or cannot be read; lines that are not
    // "key=value" are kept as they are. At most 64 KiB are read.
    bool load();
    std::string value(const std::string &key) const;
    void setValue(const std::string &key, const std::string &value);
    // Creates the folder when needed.
    bool save() const;

private:
    std::string m_path;
    std::vector<std::string> m_lines;
};
