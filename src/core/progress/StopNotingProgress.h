#pragma once

#include "core/progress/Progress.h"

namespace orv {

// Passes a job's progress on (to nothing, without one) and notes whether the job was asked to stop, so
// that a job which then fails can tell a cancel from a failure.
class StopNotingProgress : public Progress
{
public:
    explicit StopNotingProgress(Progress* inner) : m_inner(inner) {}

    void begin(qint64 total, Unit unit) override
    {
        if (m_inner)
            m_inner->begin(total, unit);
    }
    bool update(qint64 done) override
    {
        m_stopped = m_stopped || (m_inner && !m_inner->update(done));
        return !m_stopped;
    }
    void end() override
    {
        if (m_inner)
            m_inner->end();
    }

    bool stopped() const { return m_stopped; }

private:
    Progress* m_inner;
    bool m_stopped = false;
};

} // namespace orv
