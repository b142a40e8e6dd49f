      * The main-lines not written yet (Task_GenAppl::genTxmrMainline,
      * genQdbMainline, genCalledMainline): the control section every
      * program enters and its processes' exit.
      *@ PROCEDURE
       QYZCONTROL SECTION.
           CONTINUE.
       QYZRUN-PROCESSES-X.
           EXIT.
