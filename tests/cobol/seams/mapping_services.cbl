      * The handler of a mapping-services program that cannot be loaded,
      * which the print-map clean-up performs on HXATXMR and HXBTXMR; the
      * identify sections declare it, and the transaction-monitor
      * main-line that calls them is not written yet
      * (Task_GenAppl::genTxmrMainline).
      *@ PROCEDURE
       QYZMSP-PGM-LOAD-ERROR SECTION.
           CONTINUE.
