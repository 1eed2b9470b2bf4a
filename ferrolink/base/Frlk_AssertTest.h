#pragma once

// Checks a condition on behalf of the caller: a false condition is written
// to the library's error stream with its text and source position. Answers
// the condition; it never stops the program.
bool Frlk_AssertTest(bool condition, const char *conditionText, const char *sourceName, int line);
