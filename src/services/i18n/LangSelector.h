#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace hh {
class Button;
class Image;
} // namespace hh

namespace hh::services {

/// One row of the settings window's language list: a button showing a language's flag that switches to it.
class LangSelector : public Behaviour {
public:
    /// Shows the flag of `code`; a click switches the layer to it, then runs onChoose (when given).
    void Init(const std::string& code, std::function<void()> onChoose);

    /// The language this row switches to.
    const std::string& Language() const { return _lang; }
    /// The row's button (set by its template).
    Button* bLang = nullptr;
    /// The flag picture on the button (set by its template).
    Image* icon = nullptr;

private:
    std::string _lang;
};

} // namespace hh::services
