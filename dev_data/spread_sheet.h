// SpreadSheet: GET requests to the spreadsheet service's values endpoint.
// Each request waits a random 0–999 ms on the world's unscaled clock before
// its first send and, after a failed send, 300–999 ms before its one retry;
// the waits draw from the world's random stream. Answers arrive on the main
// thread. The SpreadSheet must outlive the loaders that use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dev_data/spread_sheet_settings.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "engine/rx/observable.h"

// One sheet range of one document (by setting name).
struct SheetRequest {
    std::string document;
    std::string sheet;
    std::string range;
};

// A finished request: the body of a successful answer, else what failed.
struct SheetAnswer {
    SheetRequest request;
    bool ok = false;
    std::string body;
    std::string error;
};

// The service's answer for one sheet range.
struct SpreadSheetValues {
    std::string range;
    std::string majorDimension;
    std::vector<std::vector<std::string>> values;

    // None, with `error` set, unless the text is a JSON object whose `range`
    // and `majorDimension` (when present) are strings and whose `values` (when
    // present; the service leaves it out for an empty range) is an array of
    // rows of strings.
    static std::optional<SpreadSheetValues> FromJson(std::string_view text, std::string& error);
};

class SpreadSheet {
public:
    using Values = SpreadSheetValues;
    // The answer's values, or none with `error` set when the request failed
    // (twice) or its body does not parse.
    static std::optional<Values> FromWebRequestAsyncOperation(const SheetAnswer& answer, std::string& error);

    SpreadSheet(engine::World& world, SpreadSheetSettings settings);
    SpreadSheet(const SpreadSheet&) = delete;
    SpreadSheet& operator=(const SpreadSheet&) = delete;

    const SpreadSheetSettings& settings() const { return _settings; }

    // "v4/spreadsheets/{id}/values/{sheet}!{range}?key={key}", each part
    // percent-encoded. Holds the key: never log it.
    std::string Path(const SheetRequest& request) const;

    // Delivers the finished request once, then completes. Subscribing starts
    // the wait; disposing cancels the wait or the transfer. A request whose
    // settings are missing delivers a failed answer at once and sends nothing.
    engine::rx::Observable<SheetAnswer> RequestGet(SheetRequest request);

private:
    struct Pending;
    void Wait(const std::shared_ptr<Pending>& p, bool retry);
    void Send(const std::shared_ptr<Pending>& p, bool retry);

    engine::World& _world;
    SpreadSheetSettings _settings;
};

// One row of a sheet, read cell by cell; the first fault is kept and named
// with the document, sheet and row number.
class SheetRow {
public:
    SheetRow(const SheetRequest& request, int rowNumber, const std::vector<std::string>& cells, std::string& error)
        : _request(request), _rowNumber(rowNumber), _cells(cells), _error(error) {}

    bool Has(int cell) const { return cell < static_cast<int>(_cells.size()); }
    std::string Text(int cell);
    std::int32_t Int(int cell);
    float Float(int cell);
    // Records a fault of this row (the first one wins).
    void Fail(const std::string& what);
    bool failed() const { return !_error.empty(); }

private:
    const SheetRequest& _request;
    int _rowNumber;
    const std::vector<std::string>& _cells;
    std::string& _error;
};

// "document 'd', sheet 's'": how failures name a request.
std::string DescribeRequest(const SheetRequest& request);
// The sheet row number of the range's first row ("A2:G100" → 2; 1 when none).
int FirstRowOf(const std::string& range);
