      * The table control block, the table linkage and the table clean-up
      * names (Task_GenAppl::genTableControlBlock, genAllTableLinkage).
      *@ WORKING-STORAGE
       01  QYZTBL-ARRAY.
           05  QYZTBL-NO-OF-TABLES PIC S9(8) COMP.
           05  QYZLTB-CONTROL OCCURS 64.
             10  QYZLTB-NAME PIC X(8).
             10  QYZLTB-RTBPTR USAGE POINTER.
             10  QYZLTB-REFERENCE-SW PIC X.
               88  QYZLTB-NOT-REFERENCED VALUE "N".
       01  QYZTBL-INDEX PIC S9(8) COMP.
      *@ LINKAGE
       01  QYZRTB-CONTROL.
           05  QYZRTB-USE-COUNT PIC S9(8) COMP.
           05  QYZRTB-TCBPTR USAGE POINTER.
