      * The main-lines not written yet (Task_GenAppl::genTxmrMainline,
      * genQdbMainline, genCalledMainline): the control section every
      * program enters, its processes' exit and the refresh of storage
      * that the segmentation sections perform.
      *@ PROCEDURE
       QYZCONTROL SECTION.
           CONTINUE.
       QYZRUN-PROCESSES-X.
           EXIT.
       QYZREFRESH-STORAGE SECTION.
           CONTINUE.
