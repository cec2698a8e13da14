// A debug text overlay with two buffers: text added during a frame is shown
// after all objects have moved, then the buffers swap and the new one empties.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/ui/text.h"

class DebugTextFont : public engine::Component {
public:
    // Both only while the overlay's object is active.
    void Add(std::string_view text);
    void AddFormat(std::string_view format, const std::vector<std::string>& args);

    const std::string& buffer() const { return _buffers[static_cast<std::size_t>(_activeIdx)]; }
    void OnCreate() override;
    void LateUpdate() override;
    void Serialize(engine::Archive& ar) {
        ar("_text", _text);
        ar("_textBuffuerSize", _textBuffuerSize);
    }

    engine::Ref<engine::ui::Text> _text;
    int _textBuffuerSize = 1024;

private:
    std::array<std::string, 2> _buffers;
    int _activeIdx = 0;
};
