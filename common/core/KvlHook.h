#pragma once

#include <QtGlobal>

#include <functional>
#include <type_traits>
#include <utility>

// Whether a hook may stay unset. A required hook is one the composition root
// (or a test's support) must install: calling it unset is a wiring fault,
// which a Debug build stops at with the hook's name. An optional hook's
// absence is legitimate: unset, it answers its fallback.
enum KvlHookPresence { KvlHookRequired, KvlHookOptional };

template<typename Signature>
class KvlHook;

// A function one class calls and another installs (the program's services,
// questions, choosers), named so that a forgotten install says which one.
// Unset, a required hook asserts in a Debug build (Q_ASSERT_X naming the
// hook) and answers a value-initialised result otherwise; an optional hook
// answers the fallback it was declared with. Cheap to copy; called on the
// thread its owner runs on.
template<typename R, typename... Args>
class KvlHook<R(Args...)>
{
    // void results have no fallback; a char stands in so the member exists.
    using Fallback = std::conditional_t<std::is_void_v<R>, char, R>;

public:
    using Function = std::function<R(Args...)>;

    explicit KvlHook(const char *name, KvlHookPresence presence = KvlHookRequired)
        : m_name(name), m_presence(presence), m_fallback()
    {
    }
    // An optional hook with the answer it gives while unset.
    template<typename D, typename Res = R, typename = std::enable_if_t<!std::is_void_v<Res>>>
    KvlHook(const char *name, KvlHookPresence presence, D &&fallback)
        : m_name(name), m_presence(presence), m_fallback(std::forward<D>(fallback))
    {
    }

    KvlHook(const KvlHook &) = default;
    KvlHook(KvlHook &&) = default;
    KvlHook &operator=(const KvlHook &) = default;
    KvlHook &operator=(KvlHook &&) = default;

    // Installs (or, with nullptr or an empty function, removes) the function;
    // the name and the presence stay those the owner declared.
    template<typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, KvlHook>>>
    KvlHook &operator=(F &&function)
    {
        m_function = std::forward<F>(function);
        return *this;
    }

    bool isSet() const { return static_cast<bool>(m_function); }
    bool isRequired() const { return m_presence == KvlHookRequired; }
    const char *name() const { return m_name; }
    // The installed function (empty when unset), to hand on to another owner.
    const Function &function() const { return m_function; }

    R operator()(Args... args) const
    {
        if (m_function)
            return m_function(std::forward<Args>(args)...);
        Q_ASSERT_X(m_presence == KvlHookOptional, m_name, "required hook called before it was installed");
        if constexpr (!std::is_void_v<R>)
            return m_fallback;
    }

private:
    const char *m_name;
    KvlHookPresence m_presence;
    Fallback m_fallback;
    Function m_function;
};
