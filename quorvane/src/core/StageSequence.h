/*
 * Gives access to one shared set of stage filters in two ways: by concrete type, for code that
 * needs a stage's own settings, and as a uniform list with a fixed index for each stage. Both ways
 * lead to the same objects, so a setting stored through a typed getter is seen by code that walks
 * the list. The filter classes are only declared here; a caller that uses one must include that
 * filter's header.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/PageSelectionAccessor.h"

class AbstractFilter;
class ProjectPages;

namespace fix_orientation {
class Filter;
}
namespace page_split {
class Filter;
}
namespace deskew {
class Filter;
}
namespace select_content {
class Filter;
}
namespace page_layout {
class Filter;
}
namespace output {
class Filter;
}

// The six stage filters in their fixed order, each made once; their per-page settings live as
// long as the sequence.
class StageSequence {
 public:
  using FilterList = std::vector<std::shared_ptr<AbstractFilter>>;

  StageSequence(const std::shared_ptr<ProjectPages>& pages,
                const PageSelectionAccessor& pageSelectionAccessor);
  virtual ~StageSequence();

  // The order is the processing order, and the index getters below are positions in this list:
  // filters()[deskewFilterIdx()] is the deskew filter.
  const FilterList& filters() const { return m_filters; }

  const std::shared_ptr<fix_orientation::Filter>& fixOrientationFilter() const {
    return m_fixOrientationFilter;
  }
  const std::shared_ptr<page_split::Filter>& pageSplitFilter() const { return m_pageSplitFilter; }
  const std::shared_ptr<deskew::Filter>& deskewFilter() const { return m_deskewFilter; }
  const std::shared_ptr<select_content::Filter>& selectContentFilter() const {
    return m_selectContentFilter;
  }
  const std::shared_ptr<page_layout::Filter>& pageLayoutFilter() const {
    return m_pageLayoutFilter;
  }
  const std::shared_ptr<output::Filter>& outputFilter() const { return m_outputFilter; }

  int fixOrientationFilterIdx() const { return m_fixOrientationFilterIdx; }
  int pageSplitFilterIdx() const { return m_pageSplitFilterIdx; }
  int deskewFilterIdx() const { return m_deskewFilterIdx; }
  int selectContentFilterIdx() const { return m_selectContentFilterIdx; }
  int pageLayoutFilterIdx() const { return m_pageLayoutFilterIdx; }
  int outputFilterIdx() const { return m_outputFilterIdx; }

 private:
  std::shared_ptr<fix_orientation::Filter> m_fixOrientationFilter;
  std::shared_ptr<page_split::Filter> m_pageSplitFilter;
  std::shared_ptr<deskew::Filter> m_deskewFilter;
  std::shared_ptr<select_content::Filter> m_selectContentFilter;
  std::shared_ptr<page_layout::Filter> m_pageLayoutFilter;
  std::shared_ptr<output::Filter> m_outputFilter;
  // Must stay declared after the six pointers: members are initialised in declaration order, and
  // the constructor copies those pointers into this list.
  FilterList m_filters;
  // The indexes repeat by hand the order in which the constructor fills m_filters. A stage
  // inserted at position 2 would move deskew to 3 and every later stage up by one.
  int m_fixOrientationFilterIdx = 0;
  int m_pageSplitFilterIdx = 1;
  int m_deskewFilterIdx = 2;
  int m_selectContentFilterIdx = 3;
  int m_pageLayoutFilterIdx = 4;
  int m_outputFilterIdx = 5;
};
