// The master-data sources over the development spreadsheet service. Each
// loader answers one query at a time: its requests go out together and the
// answers are handled once all have arrived, in request order. Every row is
// checked before it is stored; a failed request, a malformed answer or a bad
// row answers Failure and a development-log line naming document, sheet and
// row. Nothing is cached: each query reads the sheets again and replaces the
// table (a table handed out stays valid until the next answer). Nothing in
// play constructs these.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/master/master_data_sources.h"
#include "dev_data/spread_sheet.h"

// The loading flag, the pending requests, the table and the completion stream.
template <class Table, class Ptr = const Table*>
class SpreadSheetLoader {
public:
    using Result = DBTaskResult<Ptr>;
    // The table from the answers' values, in request order, or null with `error` set.
    using Build = std::function<std::unique_ptr<Table>(const std::vector<SheetRequest>&,
                                                       const std::vector<SpreadSheetValues>&, std::string& error)>;

    // Holds the sheet reader by reference, so that reader must outlive the loader.
    explicit SpreadSheetLoader(SpreadSheet& sheet) : _sheet(sheet) {}
    bool isLoading() const { return _isLoading; }
    // Drops the pending requests before the stream, so no answer can arrive at a stream that is
    // already gone. The flag is cleared here because a cancelled query has no answer left to clear
    // it.
    void Dispose() {
        _pending.Dispose();
        _isLoading = false;
        _onComplete.Dispose();
    }
    engine::rx::Observable<Result> AsObservable() const { return _onComplete.AsObservable(); }
    // A call made while an earlier one is pending sends nothing more and shares that one's single
    // answer. One failed sheet among the requests fails the whole query.
    void Run(const std::string& loader, std::vector<SheetRequest> requests, Build build);

private:
    void Answer(const std::string& loader, const std::vector<SheetRequest>& requests,
                const std::vector<SheetAnswer>& answers, const Build& build);

    SpreadSheet& _sheet;
    QueryCompletion<Result> _onComplete;
    bool _isLoading = false;
    engine::rx::Subscription _pending;
    // Owns the table; a result carries a bare pointer to it.
    std::unique_ptr<Table> _table;
};

// Reads one column with a level per row: the cells 2, 4, 6, 8 become unlockLevelInfo {2, 4, 6, 8}.
class SpreadSheetMstButtonSlotData final : public IMstButtonSlotDataBase {
public:
    explicit SpreadSheetMstButtonSlotData(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstButtonSlotData() override;
    MstQueryStream<MstButtonSlotData> onCompleteQueryGetMstButtonSlotData() const override {
        return _loader.AsObservable();
    }
    bool isLoading() const { return _loader.isLoading(); }

private:
    SpreadSheetLoader<MstButtonSlotData> _loader;
};

// Ranks may not repeat or leave 1 to the row count: two rows with ranks 1 and 3 fail, because 3
// lies outside 1 to 2. GetData(rank) can therefore rely on an entry for each rank up to maxRank().
class SpreadSheetMstPlayerGrowthDataBase final : public IMstPlayerGrowthDataBase {
public:
    explicit SpreadSheetMstPlayerGrowthDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstPlayerGrowthData() override;
    MstQueryStream<MstPlayerGrowthData> onCompleteQueryGetMstPlayerGrowthData() const override {
        return _loader.AsObservable();
    }
    bool isLoading() const { return _loader.isLoading(); }
    void Dispose() { _loader.Dispose(); }

private:
    SpreadSheetLoader<MstPlayerGrowthData> _loader;
};

// Joins the sheets Change, Support, Resource and Consumption in that order. The category follows
// the sheet, and items from Consumption are filed under Resource as well.
class SpreadSheetMstCommonItemDataBase final : public IMstCommonItemDataBase {
public:
    explicit SpreadSheetMstCommonItemDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstCommonItemData() override;
    MstQueryStream<MstCommonItemData> onCompleteQueryGetMstCommonItemData() const override {
        return _loader.AsObservable();
    }
    bool isLoading() const { return _loader.isLoading(); }
    void Dispose() { _loader.Dispose(); }

private:
    SpreadSheetLoader<MstCommonItemData> _loader;
};

// The fourth cell picks the growth preset: N is Normal, R is Rare, SR is SuperRare. Other text,
// such as X or an empty cell, falls back to Normal and does not fail the row.
class SpreadSheetMstButtonItemDataBase final : public IMstButtonItemDataBase {
public:
    explicit SpreadSheetMstButtonItemDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstButtomItemData() override;
    MstQueryStream<MstButtonItemData> onCompleteQueryGetMstButtonItemData() const override {
        return _loader.AsObservable();
    }
    bool isLoading() const { return _loader.isLoading(); }
    void Dispose() { _loader.Dispose(); }

private:
    SpreadSheetLoader<MstButtonItemData> _loader;
};

// Reads one sheet per preset: N, R and SR. A row is placed by its level cell and not by its
// position, so GetData(1) is level 1 even when that row comes last.
class SpreadSheetMstButtonGrowthDataBase final : public IMstButtonGrowthDataBase {
public:
    explicit SpreadSheetMstButtonGrowthDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstButtonGrowthData() override;
    MstQueryStream<MstButtonGrowthData> onCompleteQueryGetMstButtonGrowthData() const override {
        return _loader.AsObservable();
    }
    bool isLoading() const { return _loader.isLoading(); }
    void Dispose() { _loader.Dispose(); }

private:
    SpreadSheetLoader<MstButtonGrowthData> _loader;
};

// Ten sheets become ten buttons. A row carries a level and eight rates but no item id, so the id
// follows from the sheet the row came from, as ノーマル gives change/normal.
class SpreadSheetMstButtonLevelParamDataBase final : public IMstButtonLevelParamDataBase {
public:
    explicit SpreadSheetMstButtonLevelParamDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstButtonLevelParamData() override;
    MstQueryStream<MstButtonLevelParamData> onCompleteQueryGetMstButtonLevelParamData() const override {
        return _loader.AsObservable();
    }
    bool isLoading() const { return _loader.isLoading(); }
    void Dispose() { _loader.Dispose(); }

private:
    SpreadSheetLoader<MstButtonLevelParamData> _loader;
};

// Reads a mission and a stage sheet, then gives a stage the challenges whose ids begin with its
// own: s1/clear and s1/time go to s1. The table keeps the id that was asked for, even when
// document 0 supplied the rows.
class SpreadSheetMstEpisodeDataBase final : public IMstEpisodeDataBase {
public:
    explicit SpreadSheetMstEpisodeDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    // "episode1" and "episode2" read their documents; any other id document 0.
    void QueryGetMstEpisodeData(const std::string& episodeId) override;
    MstQueryStream<MstEpisodeData> onCompleteQueryGetMstEpisodeData() const override { return _loader.AsObservable(); }
    bool isLoading() const { return _loader.isLoading(); }
    void Dispose() { _loader.Dispose(); }

private:
    SpreadSheetLoader<MstEpisodeData> _loader;
};

class SpreadSheetMstLotteryDataBase final : public IMstLotteryDataBase {
public:
    explicit SpreadSheetMstLotteryDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstLotteryData() override;
    engine::rx::Observable<DBTaskResult<MstLotteryData*>> onCompleteQueryGetMstLotteryData() const override {
        return _loader.AsObservable();
    }
    bool isLoading() const { return _loader.isLoading(); }

private:
    // The second argument replaces the default pointer to const, because this interface hands out
    // a table that may be changed.
    SpreadSheetLoader<MstLotteryData, MstLotteryData*> _loader;
};

// Merges the presentData sheet with six treasure lists from the lottery document, so one row in
// each of the seven sheets makes seven presents.
class SpreadSheetMstPresentDataBase final : public IMstPresentDataBase {
public:
    explicit SpreadSheetMstPresentDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstPresentData() override;
    MstQueryStream<MstPresentData> onCompleteQueryGetMstPresentData() const override { return _loader.AsObservable(); }
    bool isLoading() const { return _loader.isLoading(); }
    void Dispose() { _loader.Dispose(); }

private:
    SpreadSheetLoader<MstPresentData> _loader;
};

// Combines the starting items with the equipment row. The starting status has rank 1 and total
// experience 0, and its buttons begin at level 1.
class SpreadSheetMstUserInitialDataBase final : public IMstUserInitialDataBase {
public:
    explicit SpreadSheetMstUserInitialDataBase(SpreadSheet& sheet) : _loader(sheet) {}
    void QueryGetMstUserInitialData() override;
    MstQueryStream<MstUserInitialData> onCompleteQueryGetMstUserInitialData() const override {
        return _loader.AsObservable();
    }
    bool isLoading() const { return _loader.isLoading(); }
    void Dispose() { _loader.Dispose(); }

private:
    SpreadSheetLoader<MstUserInitialData> _loader;
};
