#pragma once

#include <QtGlobal>

namespace orv {

// Follows a long job (an export, a backup, an import): how much of it is done, and whether the user
// still wants it. The job calls begin() once, update() as it goes and end() when it is over, whether it
// completed, failed or was cancelled. A job that is told to stop undoes what it did: no partial file,
// the database as it was.
class Progress
{
public:
    enum class Unit { Rows, Bytes };

    virtual ~Progress() = default;

    // The size of the job in `unit`s; 0 when it is not known.
    virtual void begin(qint64 total, Unit unit) = 0;
    // `done` units are done. Returns false when the job is to stop. Cheap enough to call for every row:
    // implementations decide themselves how often to show anything.
    virtual bool update(qint64 done) = 0;
    virtual void end() {}
};

// Runs begin()/end() around a job; does nothing without a progress.
class ProgressScope
{
public:
    ProgressScope(Progress* progress, qint64 total, Progress::Unit unit) : m_progress(progress)
    {
        if (m_progress)
            m_progress->begin(total, unit);
    }
    ~ProgressScope()
    {
        if (m_progress)
            m_progress->end();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    bool update(qint64 done) { return !m_progress || m_progress->update(done); }

private:
    Progress* m_progress;
};

} // namespace orv
