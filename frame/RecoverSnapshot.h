#pragma once
// Recovery of charts from the snapshot sets an earlier run (or this one) left in the snapshot
// folder, and the look for another run's markers at start.
#include <QDialog>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

class QListWidget;

namespace gmh::frame {

// The A files of the complete sets (A with B, C and D) among `names`, in name order.
std::vector<std::string> CompleteSnapshotSets(const std::set<std::string>& names);

// True when `names` holds a marker other than `ownMarker` (compared in capitals).
bool HoldsOtherMarker(const std::set<std::string>& names, const std::string& ownMarker);

// The modal "Recover From Snapshot" dialog: the complete sets with the time of their A file;
// Recover rebuilds the chosen set as a new, modified chart in a new chart window.
class RecoverSnapshot : public QDialog {
public:
    explicit RecoverSnapshot(QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    void OK_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillList();

    QListWidget* list_ = nullptr;
};

// After the first chart window opened: when the snapshot folder holds another run's marker,
// asks whether to recover and, unless the answer is No, shows the recovery dialog. With no
// complete snapshot set to recover it asks nothing and removes the other runs' markers.
void DetectAbnormalEnd();

} // namespace gmh::frame
