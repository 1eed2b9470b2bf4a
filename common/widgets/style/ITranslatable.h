#pragma once

// Mixin for widgets that set their visible texts again when the interface
// language changes. Derive from it after the Qt base; every object is in one
// process-wide list for as long as it exists (GUI thread only).
class ITranslatable
{
public:
    ITranslatable();
    virtual ~ITranslatable();
    ITranslatable(const ITranslatable &) = delete;
    ITranslatable &operator=(const ITranslatable &) = delete;

    // Translates the stored source texts again and shows them.
    virtual void retranslate() {}

    // Calls retranslate() on every registered object in order of
    // construction; objects created during the pass are visited too.
    // Returns the number of registered objects.
    static int retranslateAll();
};
