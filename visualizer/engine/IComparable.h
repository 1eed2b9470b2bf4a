#pragma once

// A value that orders itself against another of its type, like a string
// comparison: negative, zero or positive.
template <class T>
class IComparable
{
public:
    virtual ~IComparable() = default;
    virtual int compare(const T &other) const = 0;
};
