// Bounds, ownership, placement rules and alignment of the report tree.
#include "report/vnobject.h"

#include "report/vnbase.h"
#include "report/vnitem.h"
#include "report/vnpanel.h"

namespace vz::report {

namespace {

const char *const kPageOnFormOnly = "フォーム上にのみ配置できます．";
const char *const kLayerOnBaseOrLayerOnly = "TVnRBase上かTVnRLayerにのみ配置できます．";
const char *const kItemOnPanelOnly = "パネル上にのみ配置できます．";

// Throws on a forbidden parent and child pair before anything changes. A TVnRBase is refused under
// any parent, a layer only under a base, layer or child panel, and an item under anything but a
// panel.
void checkPlacement(const TVnContainer &parent, const TVnObject &child)
{
    if (dynamic_cast<const TVnRBase *>(&child))
        throw ELRError(kPageOnFormOnly);
    if (dynamic_cast<const TVnRLayer *>(&child) && !dynamic_cast<const TVnRBase *>(&parent) &&
        !dynamic_cast<const TVnRLayer *>(&parent) && !dynamic_cast<const TVnChildPanel *>(&parent))
        throw ELRError(kLayerOnBaseOrLayerOnly);
    if (dynamic_cast<const TCustomVnItem *>(&child) && !dynamic_cast<const TCustomVnPanel *>(&parent))
        throw ELRError(kItemOnPanelOnly);
}

} // namespace

// adjustBounds may alter the request, and an unchanged result does nothing. A move alone skips
// boundsChanged. An aligned object makes its parent realign, which may override the new position.
void TVnObject::setBounds(int left, int top, int width, int height)
{
    const Rect proposed = adjustBounds({left, top, left + width, top + height});
    if (proposed == m_bounds)
        return;
    const Rect old = m_bounds;
    m_bounds = proposed;
    if (m_parent && isAligned())
        m_parent->realign();
    if (m_bounds.width() != old.width() || m_bounds.height() != old.height())
        boundsChanged();
}

// Sets bounds without adjustBounds or a parent realign. That lets realign position panels without
// re-entering itself.
void TVnObject::placeBounds(const Rect &bounds)
{
    const Rect old = m_bounds;
    m_bounds = bounds;
    if (bounds.width() != old.width() || bounds.height() != old.height())
        boundsChanged();
}

TVnObject &TVnContainer::insert(std::unique_ptr<TVnObject> child)
{
    // The check runs before the parent is set. On a throw, the by-value unique_ptr parameter
    // destroys the child.
    checkPlacement(*this, *child);
    TVnObject &added = *child;
    added.m_parent = this;
    m_children.push_back(std::move(child));
    if (added.isAligned())
        realign();
    return added;
}

// Returns ownership of a direct child with its parent cleared, or nullptr when the object is not a
// child here.
std::unique_ptr<TVnObject> TVnContainer::take(TVnObject &child)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() != &child)
            continue;
        std::unique_ptr<TVnObject> taken = std::move(*it);
        m_children.erase(it);
        taken->m_parent = nullptr;
        if (taken->isAligned())
            realign();
        return taken;
    }
    return nullptr;
}

void TVnContainer::clear()
{
    m_children.clear();
}

// Hands out alignRect in the order top, bottom, left, right, then client, each taking its slice
// from what remains. With area 0,0,722,1000 and a top panel 40 high, that panel gets 0,0,722,40
// and later panels start at 40. Every client panel gets the same remaining area, and items are
// never moved.
void TVnContainer::realign()
{
    Rect area = alignRect();
    const TVnAlign order[] = {TVnAlign::laTop, TVnAlign::laBottom, TVnAlign::laLeft, TVnAlign::laRight,
                              TVnAlign::laClient};
    for (TVnAlign align : order) {
        for (const auto &child : m_children) {
            auto *panel = dynamic_cast<TCustomVnPanel *>(child.get());
            if (!panel || panel->VnAlign() != align)
                continue;
            const int w = panel->Width();
            const int h = panel->Height();
            switch (align) {
            case TVnAlign::laTop:
                panel->placeBounds({area.left, area.top, area.right, area.top + h});
                area.top += h;
                break;
            case TVnAlign::laBottom:
                panel->placeBounds({area.left, area.bottom - h, area.right, area.bottom});
                area.bottom -= h;
                break;
            case TVnAlign::laLeft:
                panel->placeBounds({area.left, area.top, area.left + w, area.bottom});
                area.left += w;
                break;
            case TVnAlign::laRight:
                panel->placeBounds({area.right - w, area.top, area.right, area.bottom});
                area.right -= w;
                break;
            case TVnAlign::laClient:
                panel->placeBounds(area);
                break;
            case TVnAlign::laNone:
                break;
            }
        }
    }
}

} // namespace vz::report
