#pragma once

// Fixed English names of four small enumerations; "???" outside them.
// Log level 0 to 4, message source 0 and 1, file kind 0 to 4 (the file
// dialogs' order), view direction 0 to 5 (back, bottom, front, left, right,
// top).
const char *logLevelName(int level);
const char *messageSourceName(int source);
const char *fileKindName(int kind);
const char *viewDirectionName(int direction);
