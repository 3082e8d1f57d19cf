#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Assert.h"

namespace hh {

/// Makes a context of a layer current for its span: the static entry points of that layer read `Current()`. The
/// latest live scope wins, and a scope that ends takes only itself away, in whatever order scopes end (a test fixture
/// replaced by a new one ends after the new one began).
template <class Context>
class ContextScope {
public:
    explicit ContextScope(Context& context) : m_Context(context) { Live().push_back(this); }
    ~ContextScope() {
        auto& live = Live();
        const auto mine = std::find(live.rbegin(), live.rend(), this);
        HH_ASSERT(mine != live.rend(), "a context scope ends once");
        live.erase(std::next(mine).base());
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

    /// The context of the latest live scope, or null outside every scope.
    static Context* Current() { return Live().empty() ? nullptr : &Live().back()->m_Context; }

private:
    static std::vector<ContextScope*>& Live() {
        static std::vector<ContextScope*> live;
        return live;
    }

    Context& m_Context;
};

} // namespace hh
