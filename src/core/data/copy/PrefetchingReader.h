#pragma once

#include "core/data/copy/TableReader.h"

#include <QByteArray>
#include <QVector>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace orv {

// Reads another reader's rows on a thread of its own, a block ahead, so that taking rows off the server
// and writing them into the target go on at once instead of in turn. Rows come out in the same order,
// their bytes copied into blocks this reader owns; a failure of the other reader comes out where its row
// would have. The other reader is used only by that thread until this one is gone.
class PrefetchingReader : public TableReader
{
public:
    PrefetchingReader(std::unique_ptr<TableReader> inner, int columns);
    // Stops the thread (after the row it is reading), then lets the other reader end its own way.
    ~PrefetchingReader() override;
    PrefetchingReader(const PrefetchingReader&) = delete;
    PrefetchingReader& operator=(const PrefetchingReader&) = delete;

    bool next(CopyRow& row) override;

private:
    struct Block
    {
        QByteArray bytes;          // every cell's bytes, one after the other
        QVector<qsizetype> starts; // per cell: its start in bytes, or -1 for null
        QVector<int> sizes;
        int rows = 0;
        bool last = false;         // no rows follow
        std::exception_ptr failure; // thrown after the rows of this block
    };

    void read();

    std::unique_ptr<TableReader> m_inner;
    const int m_columns;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Block>> m_ready;
    bool m_stopping = false;
    std::unique_ptr<Block> m_current;
    int m_row = 0;
    std::thread m_thread;
};

} // namespace orv
