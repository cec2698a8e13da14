/*
 * Fetches sheet ranges over HTTP and turns the answers into checked rows of text and numbers. A
 * subscription to RequestGet creates one Pending, which moves from Wait to Send and, after a first
 * failure, through both once more before its answer goes out. FromWebRequestAsyncOperation then
 * parses the body, and SheetRow reads single cells. Faults travel as text instead of exceptions,
 * and each layer adds where the fault lies.
 */
#include "dev_data/spread_sheet.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>

#include "engine/rx/subject.h"

namespace {

// Works byte by byte: a blank, 0x20, becomes "%20", and in the default locale each byte of a UTF-8
// letter is escaped, so "ノ" becomes "%E3%83%8E". The unsigned char keeps the shift and isalnum
// within their valid range.
std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string DescribeRequest(const SheetRequest& request) {
    return "document '" + request.document + "', sheet '" + request.sheet + "'";
}

// Skips the column letters and reads digits up to the first other character. "A:G" has no digits
// after the letter, so from_chars fails and the result is 1.
int FirstRowOf(const std::string& range) {
    std::size_t i = 0;
    while (i < range.size() && std::isalpha(static_cast<unsigned char>(range[i]))) ++i;
    int row = 0;
    auto [p, ec] = std::from_chars(range.data() + i, range.data() + range.size(), row);
    return ec == std::errc() && row > 0 ? row : 1;
}

// The state of one subscription. The Subscription given to the caller owns it; timer and transfer
// callbacks hold it weakly, so they cannot keep a dropped request alive.
struct SpreadSheet::Pending {
    SheetRequest request;
    engine::rx::Observer<SheetAnswer> down;
    engine::rx::Subscription wait;
    engine::rx::Subscription transfer;
    // Set on delivery and on disposal; a callback that still arrives afterwards does nothing.
    bool done = false;
};

SpreadSheet::SpreadSheet(engine::World& world, SpreadSheetSettings settings)
    : _world(world), _settings(std::move(settings)) {}

// The "!" stays as it is while the range is encoded: "Growth" with "A2:G100" gives
// "Growth!A2%3AG100". An unknown document yields an empty id, which is why RequestGet checks the
// settings first.
std::string SpreadSheet::Path(const SheetRequest& r) const {
    auto doc = _settings.documents.find(r.document);
    const std::string id = doc == _settings.documents.end() ? std::string() : doc->second;
    return "v4/spreadsheets/" + PercentEncode(id) + "/values/" + PercentEncode(r.sheet) + "!" + PercentEncode(r.range) +
           "?key=" + PercentEncode(_settings.apiKey);
}

engine::rx::Observable<SheetAnswer> SpreadSheet::RequestGet(SheetRequest request) {
    return engine::rx::Observable<SheetAnswer>([this, request = std::move(request)](
                                                   engine::rx::Observer<SheetAnswer> down) -> engine::rx::Subscription {
        // Checked at each subscription, not when RequestGet is called. The stream still completes
        // normally, so a caller that combines several requests gets its full set.
        if (std::string missing = _settings.Missing(request.document); !missing.empty()) {
            down.OnNext(SheetAnswer{request, false, {}, "the setting '" + missing + "' is missing; nothing was sent"});
            down.OnCompleted();
            return {};
        }
        auto p = std::make_shared<Pending>();
        p->request = request;
        p->down = std::move(down);
        Wait(p, false);
        return engine::rx::Subscription([p] {
            p->done = true;
            p->wait.Dispose();
            p->transfer.Dispose();
        });
    });
}

void SpreadSheet::Wait(const std::shared_ptr<Pending>& p, bool retry) {
    // One draw per send: a draw of 450 waits 0.45 s.
    const int ms = retry ? _world.random().Range(300, 1000) : _world.random().Range(0, 1000);
    std::weak_ptr<Pending> w = p;
    p->wait = _world.scheduler().ScheduleSeconds(ms / 1000.0, true, [this, w, retry] {
        if (auto s = w.lock(); s && !s->done) Send(s, retry);
    });
}

// The retry flag is the whole attempt count: a failure with false goes back to Wait, a failure
// with true is final.
void SpreadSheet::Send(const std::shared_ptr<Pending>& p, bool retry) {
    std::string host = _settings.host;
    while (!host.empty() && host.back() == '/') host.pop_back();
    const std::string url = host + "/" + Path(p->request);
    std::weak_ptr<Pending> w = p;
    auto& web = _world.Service<engine::net::WebRequests>();
    p->transfer = web.Get(url, _settings.transfer, [this, w, retry](const engine::net::WebResponse& r) {
        auto s = w.lock();
        if (!s || s->done) return;
        if (!r.ok() && !retry) {
            Wait(s, true);
            return;
        }
        // Marked before delivery, while the local s keeps the state alive even if the subscriber
        // disposes from inside its callback.
        s->done = true;
        SheetAnswer answer{s->request, r.ok(), r.body, r.ok() ? std::string() : r.error};
        if (!r.ok()) answer.error = "the request failed twice (" + r.error + ")";
        s->down.OnNext(answer);
        s->down.OnCompleted();
    });
}

std::optional<SpreadSheetValues> SpreadSheet::FromWebRequestAsyncOperation(const SheetAnswer& answer,
                                                                           std::string& error) {
    std::string why;
    std::optional<Values> v;
    if (!answer.ok) {
        why = answer.error;
    } else {
        v = Values::FromJson(answer.body, why);
    }
    if (!v) error = DescribeRequest(answer.request) + ": " + why;
    return v;
}

std::optional<SpreadSheetValues> SpreadSheetValues::FromJson(std::string_view text, std::string& error) {
    // With exceptions switched off, bad text gives a discarded value, which is tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    SpreadSheetValues v;
    for (auto [key, out] : {std::pair{"range", &v.range}, std::pair{"majorDimension", &v.majorDimension}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) {
            error = std::string("'") + key + "' is not a string";
            return std::nullopt;
        }
        *out = j[key].get<std::string>();
    }
    if (!j.contains("values")) return v;
    const auto& rows = j["values"];
    if (!rows.is_array()) {
        error = "'values' is not an array of rows";
        return std::nullopt;
    }
    // Rows may differ in length and are not padded. The row and cell numbers in these messages
    // count from 0, unlike the sheet row numbers SheetRow reports.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].is_array()) {
            error = "row " + std::to_string(r) + " of 'values' is not an array";
            return std::nullopt;
        }
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].is_string()) {
                error = "row " + std::to_string(r) + ", cell " + std::to_string(c) + " is not a string";
                return std::nullopt;
            }
            cells.push_back(rows[r][c].get<std::string>());
        }
        v.values.push_back(std::move(cells));
    }
    return v;
}

void SheetRow::Fail(const std::string& what) {
    if (_error.empty()) _error = DescribeRequest(_request) + ", row " + std::to_string(_rowNumber) + ": " + what;
}

// A cell beyond the row's end is a fault; an empty cell inside the row is valid text.
std::string SheetRow::Text(int cell) {
    if (!Has(cell)) {
        Fail("cell " + std::to_string(cell) + " is missing");
        return {};
    }
    return _cells[static_cast<std::size_t>(cell)];
}

// The whole cell must be used up: "-3" passes, while "12.5", " 7", "+5" and a number too large for
// 32 bits fail. After an earlier fault it returns 0 and leaves that fault in place.
std::int32_t SheetRow::Int(int cell) {
    const std::string t = Text(cell);
    if (failed()) return 0;
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) {
        Fail("cell " + std::to_string(cell) + " '" + t + "' is not a whole number");
        return 0;
    }
    return v;
}

// The fixed format takes "1.25" but refuses "1e3", where reading stops at the "e".
float SheetRow::Float(int cell) {
    const std::string t = Text(cell);
    if (failed()) return 0.0f;
    float v = 0.0f;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) {
        Fail("cell " + std::to_string(cell) + " '" + t + "' is not a decimal number");
        return 0.0f;
    }
    return v;
}
