      * The PCB masks of the hierarchical-database linkage
      * (Task_GenAppl::zqnhdlnk): on the QDB targets the print-map
      * clean-up and the print requests of print maps hand the print
      * file's PCB, or the PSB's first, to the mapping services.
      *@ LINKAGE
       01  QYZPCB-1.
           05  FILLER PIC X(8).
