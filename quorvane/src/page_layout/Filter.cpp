#include "page_layout/Filter.h"

namespace page_layout {

Filter::Filter(std::shared_ptr<ProjectPages> pages,
               const PageSelectionAccessor& pageSelectionAccessor)
    : SettingsStageFilter("page-layout", pageSelectionAccessor), m_pages(std::move(pages)) {}

}  // namespace page_layout
