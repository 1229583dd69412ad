#include "page_split/Filter.h"

namespace page_split {

Filter::Filter(std::shared_ptr<ProjectPages> pages,
               const PageSelectionAccessor& pageSelectionAccessor)
    : SettingsStageFilter("page-split", pageSelectionAccessor), m_pages(std::move(pages)) {}

}  // namespace page_split
