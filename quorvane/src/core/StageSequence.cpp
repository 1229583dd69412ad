/*
 * Builds the six stage filters and gathers the same objects in one list, in processing order. The
 * filter headers are included here because making the filters, and converting their pointers to
 * AbstractFilter pointers, needs the complete classes.
 */
#include "core/StageSequence.h"

#include "deskew/Filter.h"
#include "fix_orientation/Filter.h"
#include "output/Filter.h"
#include "page_layout/Filter.h"
#include "page_split/Filter.h"
#include "select_content/Filter.h"

// Only the page split and page layout filters are also given the project's pages.
StageSequence::StageSequence(const std::shared_ptr<ProjectPages>& pages,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : m_fixOrientationFilter(std::make_shared<fix_orientation::Filter>(pageSelectionAccessor)),
      m_pageSplitFilter(std::make_shared<page_split::Filter>(pages, pageSelectionAccessor)),
      m_deskewFilter(std::make_shared<deskew::Filter>(pageSelectionAccessor)),
      m_selectContentFilter(std::make_shared<select_content::Filter>(pageSelectionAccessor)),
      m_pageLayoutFilter(std::make_shared<page_layout::Filter>(pages, pageSelectionAccessor)),
      m_outputFilter(std::make_shared<output::Filter>(pageSelectionAccessor)),
      m_filters{m_fixOrientationFilter, m_pageSplitFilter,  m_deskewFilter,
                m_selectContentFilter,  m_pageLayoutFilter, m_outputFilter} {}

StageSequence::~StageSequence() = default;
