/*
 * A background thread (read) fills blocks of up to 512 rows from the inner reader, copying each
 * cell's bytes into the block, and queues them with at most 8 waiting. next takes blocks off the
 * queue on the caller's thread and hands out cells pointing into the block it holds. One mutex and
 * condition variable guard the queue and the stop flag, and each side notifies after changing the
 * queue so the other can go on.
 */
#include "core/data/copy/PrefetchingReader.h"

#include "core/data/copy/CopyFailed.h"

namespace orv {

namespace {

constexpr int rowsPerBlock = 512;
constexpr size_t blocksAhead = 8;

} // namespace

PrefetchingReader::PrefetchingReader(std::unique_ptr<TableReader> inner, int columns)
    : m_inner(std::move(inner)), m_columns(columns)
{
    m_thread = std::thread([this] { read(); });
}

PrefetchingReader::~PrefetchingReader()
{
    {
        std::lock_guard lock(m_mutex);
        // The thread sees the flag only when it comes to queue a block, so join waits until the
        // block being filled is finished or the inner reader ends.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PrefetchingReader::read()
{
    CopyRow row;
    bool more = true;
    while (more) {
        auto block = std::make_unique<Block>();
        // Room reserved up front; the arrays grow when rows are larger.
        block->bytes.reserve(rowsPerBlock * 512);
        block->starts.reserve(rowsPerBlock * m_columns);
        block->sizes.reserve(rowsPerBlock * m_columns);
        try {
            while (block->rows < rowsPerBlock && (more = m_inner->next(row))) {
                for (const CopyCell& cell : row) {
                    // A null cell is stored as start -1 with no bytes.
                    block->starts << (cell.null ? -1 : block->bytes.size());
                    block->sizes << cell.size;
                    if (!cell.null)
                        block->bytes.append(cell.data, cell.size);
                }
                ++block->rows;
            }
        } catch (...) {
            // The failure rides in the block after the rows read before it; next rethrows it only
            // once those rows are handed out.
            block->failure = std::current_exception();
            more = false;
        }
        block->last = !more;
        std::unique_lock lock(m_mutex);
        // Waits while 8 blocks are queued, so memory stays bounded while the consumer lags.
        m_changed.wait(lock, [this] { return m_stopping || m_ready.size() < blocksAhead; });
        if (m_stopping)
            return;
        m_ready.push_back(std::move(block));
        m_changed.notify_all();
    }
}

bool PrefetchingReader::next(CopyRow& row)
{
    while (!m_current || m_row >= m_current->rows) {
        // The current block is used up. Its failure is rethrown once and cleared by exchange, and
        // since the block is marked last, later calls return false.
        if (m_current && (m_current->failure || m_current->last)) {
            if (m_current->failure)
                std::rethrow_exception(std::exchange(m_current->failure, nullptr));
            return false;
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty(); });
        m_current = std::move(m_ready.front());
        m_ready.pop_front();
        m_row = 0;
        // Wakes the reading thread, since the queue now has room.
        m_changed.notify_all();
    }
    row.clear();
    // A block's cells lie row after row. With 5 columns, row 2's cells are entries 10 to 14.
    const qsizetype first = qsizetype(m_row) * m_columns;
    for (int i = 0; i < m_columns; ++i) {
        const qsizetype start = m_current->starts[first + i];
        row.append(start < 0 ? CopyCell() : CopyCell::of(m_current->bytes.constData() + start, m_current->sizes[first + i]));
    }
    ++m_row;
    return true;
}

} // namespace orv
